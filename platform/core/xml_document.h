// Reading XML documents (games lists and other small data files). The text is parsed whole into
// a plain tree of nodes that owns its strings, so nothing of the parser reaches the callers: a
// node is an element (name, attributes, children), a text or CDATA run, a comment, or another
// kind (processing instruction, declaration, doctype). Malformed text gives no document and an
// error naming the byte offset; documents nested deeper than kMaxXmlDepth levels are refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr int kMaxXmlDepth = 256;

struct XmlNode {
    enum class Kind { Element, Text, Comment, Other };
    Kind kind = Kind::Element;
    std::string name;   // element name ("" for the other kinds)
    std::string value;  // text, CDATA or comment content
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlNode> children;

    bool IsElement() const { return kind == Kind::Element; }
    // The first child element with exactly this name, or nullptr.
    const XmlNode* Child(std::string_view childName) const;
    // The element's first descendant along "A/B/C" (each step the first child element with that
    // name; a leading "/" or empty steps are ignored), or nullptr.
    const XmlNode* Select(std::string_view path) const;
    // The value of an attribute, or nullopt.
    std::optional<std::string> Attribute(std::string_view attributeName) const;
    // The element's text: its text and CDATA children joined, in order ("" when it has none).
    std::string Text() const;
};

class XmlDocument {
public:
    // The document, or nullopt with `error` saying why ("offset 12: unexpected end of data").
    static std::optional<XmlDocument> Parse(std::string_view text, std::string& error);

    // The document node: its children are the top-level nodes (the root element among them).
    const XmlNode& Root() const { return root_; }
    // As XmlNode::Select from the document node ("GamesConfig/Version").
    const XmlNode* Select(std::string_view path) const { return root_.Select(path); }

private:
    XmlNode root_;
};
