#include "core/shell/launcherguide.h"

#include "core/customers/customerguide.h"
#include "core/export/sheetdescription.h"
#include "core/menus/menuguide.h"
#include "core/quotes/quoteguide.h"
#include "core/recipes/recipeguide.h"

QList<GuideChapter> allGuideChapters()
{
    // The four export windows tell the same steps about their own archive; the printed guide tells
    // them once for all.
    const GuideChapter exports = {
        QStringLiteral("Esportazione degli archivi in Microsoft Excel."),
        exportGuideText(QStringLiteral("le schede di ciascun archivio (ricette, menu, clienti abituali, preventivi "
                                       "di un anno solare)")),
    };
    return {
        {LauncherGuide::title(), LauncherGuide::text()},
        {kCustomerGuideTitle, customerGuideText()},
        {kRecipeGuideTitle, recipeGuideText()},
        {MenuGuide::title(), MenuGuide::text()},
        {QuoteGuide::title(), QuoteGuide::text()},
        {QuoteGuide::invoiceTitle(), QuoteGuide::invoiceText()},
        exports,
    };
}
