// Whole numbers in text: what is taken, and the message for what is not.

#include "base/WholeNumber.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(WholeNumberOf, TakesSignedThirtyTwoBitNumbers)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // Leading zeros, leading spaces, a plus sign and "-0" are all accepted, and both int32 bounds
    // are taken exactly.
    const Case cases[] = {
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"007", 7},
        {"  -90", -90},
        {"+180", 180},
        {"-0", 0},
        {"0", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::WholeNumberOf(c.text), c.value) << c.text;
        // StrToInt must give the same value as WholeNumberOf for each accepted text.
        EXPECT_EQ(base::StrToInt(c.text), c.value) << c.text;
    }
}

TEST(WholeNumberOf, RefusesEverythingElseWithTheProgramsMessage)
{
    // "4294967386" is 2^32 + 90, which would wrap to 90 in 32 bits, so wrapping arithmetic would
    // let it through.
    for (const char* text : {"", " ", "-", "+", "abc", "90.0", "9 0", "90 ", "\t90", "0x5A", "+-1",
                             "2147483648", "-2147483649", "4294967386", "99999999999999999999"}) {
        EXPECT_EQ(base::WholeNumberOf(text), std::nullopt) << text;
        try {
            base::StrToInt(text);
            ADD_FAILURE() << "'" << text << "' was taken as a number";
        } catch (const std::runtime_error& e) {
            // The message is the text in single quotes followed by a fixed suffix, for the empty
            // text too.
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' 并非有效的整数值");
        }
    }
}

} // namespace
