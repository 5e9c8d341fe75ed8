/*
 * Lists the help chapters, each a title with its text, for the launcher and the customer, recipe,
 * menu and quote workspaces, in that order.
 */
#include "app/launcherguide.h"

#include "customers/customerguide.h"
#include "menus/menuguide.h"
#include "quotes/quoteguide.h"
#include "recipes/recipeguide.h"

QList<GuideChapter> allGuideChapters()
{
    return {
        {LauncherGuide::title(), LauncherGuide::text()},
        {kCustomerGuideTitle, customerGuideText()},
        {kRecipeGuideTitle, recipeGuideText()},
        {MenuGuide::title(), MenuGuide::text()},
        {QuoteGuide::title(), QuoteGuide::text()},
    };
}
