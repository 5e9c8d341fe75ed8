#include "core/shell/launcherguide.h"

#include "core/customers/customerguide.h"
#include "core/menus/menuguide.h"
#include "core/quotes/quoteguide.h"
#include "core/recipes/recipeguide.h"

QList<GuideChapter> allGuideChapters()
{
    return {
        {LauncherGuide::title(), LauncherGuide::text()}, {kCustomerGuideTitle, customerGuideText()},
        {kRecipeGuideTitle, recipeGuideText()},          {MenuGuide::title(), MenuGuide::text()},
        {QuoteGuide::title(), QuoteGuide::text()},
    };
}
