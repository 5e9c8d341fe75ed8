#pragma once

#include "gui/search/archivelistdialog.h"
#include "gui/search/listwindowtables.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// One design for the search window of every archive and for the dish picker: ten filters on the
// panel panAvvio; Cerca scans the archive and shows the matching records as rows on the panel
// panContainer; a double click on a row writes the record into the window that opened the search,
// as its caller says (shown in lblMemory).
class ArchiveSearchWindow : public ArchiveListDialog
{
    Q_OBJECT

public:
    ~ArchiveSearchWindow() override;

    // Opens the window modally over `owner`, searching the archive at `archivePath`, and destroys it
    // when it closes.
    template <typename Window>
    static void open(QWidget *owner, const QString &archivePath, Caller caller)
    {
        auto *window = new Window(owner, archivePath);
        window->setCaller(caller);
        window->runModal();
    }

    void setCaller(Caller caller);
    const SearchWindowEntry &entry() const { return m_entry; }
    bool isSearching() const { return isScanning(); }

public slots:
    void btnCercaMouseDown();
    void btnCercaClick();

protected:
    ArchiveSearchWindow(const SearchWindowEntry &entry, QWidget *owner, const QString &archivePath);
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void scanFinished(const ResultRows &rows) override;
    void scanFailed() override;
    std::optional<PickAction> pickAction() const override;

private:
    QWidget *buildFilterPanel();
    QLayout *buildAllergenFilter(QWidget *panel);
    bool showsAllergens() const;
    quint16 allergensToAvoid() const;
    void setSearching(bool searching);

    const SearchWindowEntry &m_entry;
    QList<QLineEdit *> m_filters;
    QList<QCheckBox *> m_chkSenza; // the recipe windows: "Senza:" one box per allergen
    QStackedWidget *m_pages = nullptr;
    QWidget *m_panAvvio = nullptr;
    QPushButton *m_btnCerca = nullptr;
    QLabel *m_lblAttendere = nullptr;
    QLabel *m_lblConta = nullptr;
    std::optional<CallerMemory> m_memory;
};

class TfrmTrovaRicette final : public ArchiveSearchWindow
{
    Q_OBJECT
public:
    TfrmTrovaRicette(QWidget *owner, const QString &archivePath);
};

class TfrmImportaMagazzino final : public ArchiveSearchWindow
{
    Q_OBJECT
public:
    TfrmImportaMagazzino(QWidget *owner, const QString &archivePath);
};

// The name kept from the old program says "import from the warehouse"; the window picks a dish
// from the recipe archive for a quote row.
using DishPicker = TfrmImportaMagazzino;

class TfrmTrovaMenu final : public ArchiveSearchWindow
{
    Q_OBJECT
public:
    TfrmTrovaMenu(QWidget *owner, const QString &archivePath);
};

class TfrmTrovaFornitori final : public ArchiveSearchWindow
{
    Q_OBJECT
public:
    TfrmTrovaFornitori(QWidget *owner, const QString &archivePath);
};

class TfrmTrovaPreventivi final : public ArchiveSearchWindow
{
    Q_OBJECT
public:
    TfrmTrovaPreventivi(QWidget *owner, const QString &archivePath);
};
