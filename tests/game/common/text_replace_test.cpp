// Filling a field's template: first occurrences only, always from the unchanged template.
#include "game/common/text_replace.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runtime/text_field.h"

namespace glintory::game {
namespace {

// In "@name@name" each key is replaced once: "@" gives "―name@name", then "name" gives "―小春@name",
// and the second pair stays as it was. A key that is not found changes nothing.
TEST(TextReplace, ReplacesTheFirstOccurrenceOfEachKeyInTheTemplate) {
    struct Case {
        std::string base;
        std::map<std::string, std::string> arr;
        std::string shown;
    };
    const Case cases[] = {
        {"@和name去散步", {{"@", "―"}, {"name", "小春"}}, "―和小春去散步"},
        {"@name@name", {{"@", "―"}, {"name", "小春"}}, "―小春@name"},
        {"没有记号", {{"@", "―"}}, "没有记号"},
        {"name", {}, "name"},
        {"价格：money元", {{"money", "1,200"}}, "价格：1,200元"},
    };
    for (const Case& c : cases) {
        auto field = std::make_shared<rt::TextField>();
        TextReplace replacer(*field, c.base);
        replacer.replace(c.arr);
        EXPECT_EQ(field->text(), c.shown) << c.base;
        // The template must survive the call, since the next replace starts from it.
        EXPECT_EQ(replacer.baseText, c.base);
    }
}

TEST(TextReplace, EveryCallStartsAgainFromTheFieldsOwnRichText) {
    auto field = std::make_shared<rt::TextField>();
    // The rich text has to be in the field before the replacer is made, because the one-argument
    // form takes its template from there.
    field->setHtmlText(R"(name<FONT COLOR="#FF0000">说</FONT>)");
    TextReplace replacer(*field);

    replacer.replace({{"name", "小春"}});
    EXPECT_EQ(field->text(), "小春说");
    // Working on the shown "小春说" would find no "name" any more, and the field would keep the first
    // name.
    replacer.replace({{"name", "丽香"}});
    EXPECT_EQ(field->text(), "丽香说");
    // The markup outlives the replacement: the name in one span, 说 still red in the other.
    ASSERT_EQ(field->block().spans.size(), 2u);
    EXPECT_EQ(field->block().spans[1].color, 0xFF0000u);
}

}  // namespace
}  // namespace glintory::game
