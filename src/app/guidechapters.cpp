#include "app/launcherguide.h"

#include "customers/customerguide.h"
#include "menus/menuguide.h"
#include "quotes/quoteguide.h"
#include "recipes/recipeguide.h"

QList<GuideChapter> allGuideChapters()
{
    return {
        {LauncherGuide::title(), LauncherGuide::text()},
        {QStringLiteral("Applicazione Clienti abituali."), customerGuideText()},
        {QStringLiteral("Applicazione Archivio ricette."), recipeGuideText()},
        {QStringLiteral("Applicazione Stampa menu."), menuGuideText()},
        {QStringLiteral("Applicazione Emissione preventivi."), quoteGuideText()},
    };
}
