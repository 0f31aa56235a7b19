/*
 * Checks from a table how readField sorts a text into number, negative, too large or unusable.
 */
#include <gtest/gtest.h>

#include "ohmfall/core/fieldtext.h"

using namespace ohmfall;

TEST(FieldText, Readings)
{
    // The value is 0 unless the reading is Number. A minus sign outranks both size and zero, so
    // -1e400 and -0 are Negative, but a sign without digits is Unusable.
    struct Case {
        const char* text;
        FieldReading reading;
        double value;
    };
    const Case cases[] = {
        {"3,598", FieldReading::Number, 3598}, {" 0 ", FieldReading::Number, 0},     {".5", FieldReading::Number, 0.5},
        {"", FieldReading::Unusable, 0},       {".", FieldReading::Unusable, 0},     {"-", FieldReading::Unusable, 0},
        {"12 ft", FieldReading::Unusable, 0},  {"-50", FieldReading::Negative, 0},   {"-0", FieldReading::Negative, 0},
        {"-1e400", FieldReading::Negative, 0}, {"1e400", FieldReading::TooLarge, 0}, {"1,000E999", FieldReading::TooLarge, 0},
    };
    for (const Case& c : cases) {
        const FieldText f = readField(c.text);
        EXPECT_EQ(f.reading, c.reading) << c.text;
        EXPECT_EQ(f.value, c.value) << c.text;
    }
}
