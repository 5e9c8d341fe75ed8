/*
 * Declares the menu's two document windows. A base class holds the record source and the allergen
 * list and builds the page. Two final classes differ only in what produce does with it.
 */
#pragma once

#include "core/documents/templatetable.h"
#include "core/records/recordlayout.h"
#include "core/recipes/allergens.h"
#include "gui/documents/documentwindow.h"

// The menu's print and preview windows: the same decorated page, filled the same way.
class MenuDocumentWindow : public DocumentWindow
{
    Q_OBJECT

public:
    MenuDocumentWindow(const Look &look, RecordSource record, QList<AllergenDeclaration> allergens, QWidget *owner);

protected:
    // Builds a fresh prepared document on each call, reading the record source again.
    PreparedDocument document() const;

private:
    RecordSource m_record;
    QList<AllergenDeclaration> m_allergens;
};

class TfrmStampaMenu final : public MenuDocumentWindow
{
    Q_OBJECT
public:
    TfrmStampaMenu(RecordSource record, QList<AllergenDeclaration> allergens, QWidget *owner);

protected:
    void produce() override;
};

class TfrmAnteprimaMenu final : public MenuDocumentWindow
{
    Q_OBJECT
public:
    TfrmAnteprimaMenu(RecordSource record, QList<AllergenDeclaration> allergens, QWidget *owner);

protected:
    void produce() override;
};
