#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qx::catalog {

// Reads the XML of a workbook's sheet one piece at a time: elements opening
// and closing (an empty element gives both), and the text between them with
// its entities and character references resolved. Comments, processing
// instructions and the document type are passed over. It checks no more than
// it needs to find its way: a document that breaks off just ends.
class XmlReader {
public:
    enum class Token { Start, End, Text, Done };

    explicit XmlReader(std::string_view xml) : xml_(xml) {}

    Token next();
    // The element's name as written, prefix included ("table:table-cell").
    std::string_view name() const { return name_; }
    // Of an element just opened; nullopt if it has no such attribute.
    std::optional<std::string> attribute(std::string_view name) const;
    const std::string& text() const { return text_; }

private:
    void readTag();

    std::string_view xml_;
    std::size_t at_ = 0;
    bool closeNext_ = false;  // the element just opened was empty: its end comes next
    std::string_view name_;
    std::vector<std::pair<std::string_view, std::string_view>> attributes_;
    std::string text_;
};

// The text with "&amp;", "&#228;" and their kind resolved to UTF-8; a
// reference that is no good stays as it is written.
std::string resolveEntities(std::string_view text);

}  // namespace qx::catalog
