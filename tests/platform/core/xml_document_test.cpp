// XmlDocument: paths, text and attributes of a small document, node kinds kept apart, and bad
// input (malformed text, deep nesting) refused with a reason and without a crash.
#include "platform/core/xml_document.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlDocumentTest, SelectsByPathAndReadsTextAndAttributes) {
    std::string error;
    auto doc = XmlDocument::Parse(
        "<?xml version=\"1.0\"?><GamesConfig kind=\"list\"><Version> 3 </Version><Games><!-- c --><Game id=\"7\">"
        "<Name>A &amp; B</Name><Name>second</Name><![CDATA[x<y]]></Game></Games></GamesConfig>",
        error);
    ASSERT_TRUE(doc) << error;
    ASSERT_NE(doc->Select("GamesConfig/Version"), nullptr);
    EXPECT_EQ(doc->Select("/GamesConfig//Version")->Text(), " 3 ");
    EXPECT_EQ(doc->Select("GamesConfig")->Attribute("kind"), "list");
    EXPECT_EQ(doc->Select("GamesConfig")->Attribute("none"), std::nullopt);
    EXPECT_EQ(doc->Select("GamesConfig/Missing"), nullptr);
    const XmlNode* games = doc->Select("GamesConfig/Games");
    ASSERT_NE(games, nullptr);
    ASSERT_EQ(games->children.size(), 2u);
    EXPECT_EQ(games->children[0].kind, XmlNode::Kind::Comment);
    const XmlNode& game = games->children[1];
    EXPECT_EQ(game.Attribute("id"), "7");
    EXPECT_EQ(game.Child("Name")->Text(), "A & B");  // the first of that name
    EXPECT_EQ(game.Text(), "x<y");                   // CDATA is text
}

TEST(XmlDocumentTest, BadInputGivesNoDocumentAndSaysWhy) {
    const char* bad[] = {"", "<a><b></a>", "<a>", "not xml at all <", "<a></a><b></b>junk<"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(XmlDocument::Parse(text, error));
        EXPECT_EQ(error.rfind("offset ", 0), 0u);
    }
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<a>";
    for (int i = 0; i < 300; ++i) deep += "</a>";
    std::string error;
    EXPECT_FALSE(XmlDocument::Parse(deep, error));
    EXPECT_EQ(error, "the document nests deeper than 256 levels");
}

}  // namespace
