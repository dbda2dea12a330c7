// XmlDocument: parsing with pugixml and copying the result into our own node tree.
#include "platform/core/xml_document.h"

#include <pugixml.hpp>

namespace {

// Copies `from` into `to`; false when the tree nests deeper than kMaxXmlDepth.
bool Copy(const pugi::xml_node& from, XmlNode& to, int depth) {
    // The document node is depth 0 and the root element depth 1, so an element at depth 256 is
    // still copied and one at 257 fails the whole copy. The limit also bounds this recursion.
    if (depth > kMaxXmlDepth) return false;
    for (pugi::xml_attribute a = from.first_attribute(); a; a = a.next_attribute())
        to.attributes.emplace_back(a.name(), a.value());
    for (pugi::xml_node c = from.first_child(); c; c = c.next_sibling()) {
        XmlNode node;
        switch (c.type()) {
            case pugi::node_element:
                node.kind = XmlNode::Kind::Element;
                node.name = c.name();
                if (!Copy(c, node, depth + 1)) return false;
                break;
            case pugi::node_pcdata:
            // CDATA becomes Text like ordinary character data, so Text() joins both.
            case pugi::node_cdata:
                node.kind = XmlNode::Kind::Text;
                node.value = c.value();
                break;
            case pugi::node_comment:
                node.kind = XmlNode::Kind::Comment;
                node.value = c.value();
                break;
            default:
                // Just the value is kept here; the attributes of a declaration, such as its
                // version, are not copied.
                node.kind = XmlNode::Kind::Other;
                node.value = c.value();
                break;
        }
        to.children.push_back(std::move(node));
    }
    return true;
}

}  // namespace

// The result points into `children`, so it is valid only while this node lives and that vector is
// unchanged.
const XmlNode* XmlNode::Child(std::string_view childName) const {
    for (const XmlNode& c : children)
        if (c.IsElement() && c.name == childName) return &c;
    return nullptr;
}

const XmlNode* XmlNode::Select(std::string_view path) const {
    const XmlNode* at = this;
    // "/A//B" yields the steps "", "A", "", "B"; the empty ones are skipped. An empty path returns
    // this node itself.
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        at = at->Child(step);
        if (!at) return nullptr;
    }
    return at;
}

// An attribute that is present but empty gives "", which callers can tell from nullopt.
std::optional<std::string> XmlNode::Attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes)
        if (key == attributeName) return value;
    return std::nullopt;
}

// Direct children only: <a>x<b>y</b>z</a> gives "xz" for a.
std::string XmlNode::Text() const {
    std::string out;
    for (const XmlNode& c : children)
        if (c.kind == Kind::Text) out += c.value;
    return out;
}

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text, std::string& error) {
    pugi::xml_document doc;
    // Comments and declarations are kept as nodes so that readers can tell them from elements;
    // whitespace-only text between elements is dropped, as every reader of ours expects.
    const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;
    // The size is passed along, so `text` needs no terminating null.
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) {
        error = "offset " + std::to_string(result.offset) + ": " + result.description();
        return std::nullopt;
    }
    XmlDocument out;
    // Kind defaults to Element; the document node must not pass for one.
    out.root_.kind = XmlNode::Kind::Other;
    if (!Copy(doc, out.root_, 0)) {
        error = "the document nests deeper than " + std::to_string(kMaxXmlDepth) + " levels";
        return std::nullopt;
    }
    return out;
}
