#pragma once

#include "gui/workspace/recordworkspace.h"

#include <QList>

class QCheckBox;
class QLineEdit;
class QToolButton;

// The menu workspace: a title, season, cover charge and warnings, ten dish rows, allergens and a
// footer note, kept in "Menu.pro".
class TfrmMenu final : public RecordWorkspace
{
    Q_OBJECT

public:
    static constexpr int kDishRows = 10;

    explicit TfrmMenu(const QString &programDir, QWidget *parent = nullptr);

    QString archivePath() const override;

    // Writes one dish into row k (1 to 10), each value trimmed; every other control keeps its value.
    // The recipe search calls it for the caller tags "menu_01" ... "menu_10".
    void fillDishRow(int k, const QString &name, const QString &description, const QString &price);

public slots:
    void cmdGuidaClick();

protected:
    bool checkBeforeStore() override;
    QWidget *firstField() const override;
    void clearForDuplicate() override;
    QList<ButtonAction> buttonActions() override;

private:
    struct DishRow {
        QLineEdit *txtNome = nullptr;
        QToolButton *impPietanza = nullptr;
        QLineEdit *txtDescrizione = nullptr;
        QLineEdit *txtPrezzo = nullptr;
    };

    QWidget *buildToolBar();
    QWidget *buildRecordArea();
    QWidget *buildHeadingFields();
    QWidget *buildDishTable();
    QWidget *buildFootBand();
    QLineEdit *makeEdit(const QString &objectName, QWidget *parent);
    void addDishHints();
    void chainEnterKey();

    QLineEdit *m_txtTitolo = nullptr;
    QLineEdit *m_txtStagione = nullptr;
    QLineEdit *m_txtCoperto = nullptr;
    QLineEdit *m_txtAvvertenze = nullptr;
    QList<DishRow> m_rows;
    QLineEdit *m_txtAllergeni = nullptr;
    QLineEdit *m_txtNote = nullptr;
    QCheckBox *m_chkSegnalato = nullptr;
};
