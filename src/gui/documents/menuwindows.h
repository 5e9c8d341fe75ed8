#pragma once

#include "core/documents/templatetable.h"
#include "core/recipes/allergens.h"
#include "gui/documents/documentwindow.h"

// The menu's print and preview windows: the same decorated page, filled the same way.
class MenuDocumentWindow : public DocumentWindow
{
    Q_OBJECT

public:
    MenuDocumentWindow(const Look &look, ControlText workspace, QList<AllergenDeclaration> allergens, QWidget *owner);

protected:
    PreparedDocument document() const;

private:
    ControlText m_workspace;
    QList<AllergenDeclaration> m_allergens;
};

class TfrmStampaMenu final : public MenuDocumentWindow
{
    Q_OBJECT
public:
    TfrmStampaMenu(ControlText workspace, QList<AllergenDeclaration> allergens, QWidget *owner);

protected:
    void produce() override;
};

class TfrmAnteprimaMenu final : public MenuDocumentWindow
{
    Q_OBJECT
public:
    TfrmAnteprimaMenu(ControlText workspace, QList<AllergenDeclaration> allergens, QWidget *owner);

protected:
    void produce() override;
};
