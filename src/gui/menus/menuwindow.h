#pragma once

#include "core/menus/menulinks.h"
#include "core/recipes/allergens.h"
#include "gui/workspace/recordworkspace.h"

#include <QList>

class QCheckBox;
class QLabel;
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

    // The recipe each dish was imported from (the hidden labels lblRicetta01..10, which the recipe
    // search fills and typing over a dish's name empties), with the dish's name as it stands.
    MenuLinks dishLinks() const;
    // What each dish's recipe declares, read now; not declared when the archives cannot be read.
    QList<AllergenDeclaration> dishAllergens() const;

public slots:
    void cmdGuidaClick();

protected:
    bool checkBeforeStore() override;
    QWidget *firstField() const override;
    void clearForDuplicate() override;
    void clearRecord() override;
    void recordShown(int number, const Record &record) override;
    int writeRecord(TArchivio &archive, int current, const Record &record) override;
    QByteArray besideRecord() const override;
    void recordErased(int number) override;
    const FieldMeaning *identifyingField() const override;
    QList<ButtonAction> buttonActions() override;

private:
    struct DishRow {
        QLineEdit *txtNome = nullptr;
        QToolButton *impPietanza = nullptr;
        QLineEdit *txtDescrizione = nullptr;
        QLineEdit *txtPrezzo = nullptr;
        QLabel *lblRicetta = nullptr;
    };

    QWidget *buildToolBar();
    QWidget *buildRecordArea();
    QWidget *buildHeadingFields();
    QWidget *buildDishTable();
    QWidget *buildFootBand();
    QLineEdit *makeEdit(const QString &objectName, QWidget *parent);
    void addDishHints();
    void chainEnterKey();
    void showLinks(const MenuLinks &links);

    QLineEdit *m_txtTitolo = nullptr;
    QLineEdit *m_txtStagione = nullptr;
    QLineEdit *m_txtCoperto = nullptr;
    QLineEdit *m_txtAvvertenze = nullptr;
    QList<DishRow> m_rows;
    QLineEdit *m_txtAllergeni = nullptr;
    QLineEdit *m_txtNote = nullptr;
    QCheckBox *m_chkSegnalato = nullptr;
};
