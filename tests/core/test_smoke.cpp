/*
 * Checks that a new window starts a 100 ms ticker, shows "12 €" after one pass and copies the
 * untouched order code.
 */
#include "fakeplatform.h"
#include "form/tform1.h"
#include "ordertext.h"

#include <gtest/gtest.h>

TEST(Smoke, UntouchedWindowCostsTwelveEuros)
{
    FakePlatform p;
    TForm1 form(p.platform);
    EXPECT_EQ(p.ticker.interval, 100);
    p.ticker.tick();
    EXPECT_EQ(form.Label19.caption(), "12 €");
    form.Button1.userClick();
    EXPECT_EQ(p.clipboard.content, ordertext::untouchedCode());
}
