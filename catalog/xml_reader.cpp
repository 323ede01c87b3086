#include "catalog/xml_reader.h"

#include <algorithm>
#include <array>

#include "catalog/row_rules.h"

namespace qx::catalog {

namespace {

// The character a reference between "&" and ";" stands for, or nullopt.
std::optional<char32_t> referenced(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, char32_t>, 5> kNamed = {
        {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}}};
    for (const auto& [n, c] : kNamed)
        if (name == n) return c;
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    char32_t c = 0;
    for (char d : digits) {
        int v = -1;
        if (d >= '0' && d <= '9') v = d - '0';
        if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
        if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
        if (v < 0) return std::nullopt;
        c = c * (hex ? 16 : 10) + static_cast<char32_t>(v);
    }
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string resolveEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        const auto c = end == std::string_view::npos || end - i > 12 ? std::nullopt
                                                                      : referenced(text.substr(i + 1, end - i - 1));
        if (c) {
            appendUtf8(out, *c);
            i = end;
        } else {
            out += text[i];
        }
    }
    return out;
}

XmlReader::Token XmlReader::next() {
    if (closeNext_) {
        closeNext_ = false;
        return Token::End;
    }
    while (at_ < xml_.size()) {
        if (xml_[at_] != '<') {
            const std::size_t end = std::min(xml_.find('<', at_), xml_.size());
            text_ = resolveEntities(xml_.substr(at_, end - at_));
            at_ = end;
            return Token::Text;
        }
        const std::string_view rest = xml_.substr(at_);
        if (rest.starts_with("<![CDATA[")) {
            const std::size_t end = std::min(xml_.find("]]>", at_), xml_.size());
            text_ = std::string(xml_.substr(at_ + 9, end - std::min(end, at_ + 9)));
            at_ = std::min(end + 3, xml_.size());
            return Token::Text;
        }
        if (rest.starts_with("<!--")) {
            at_ = std::min(xml_.find("-->", at_ + 4), xml_.size() - 3) + 3;
            continue;
        }
        if (rest.starts_with("<?") || rest.starts_with("<!")) {
            at_ = std::min(xml_.find('>', at_), xml_.size() - 1) + 1;
            continue;
        }
        const bool closing = rest.starts_with("</");
        readTag();
        return closing ? Token::End : Token::Start;
    }
    return Token::Done;
}

// At "<" or "</": the name, the attributes, and past the ">".
void XmlReader::readTag() {
    at_ += xml_[at_ + 1] == '/' ? 2 : 1;
    std::size_t start = at_;
    while (at_ < xml_.size() && !isSpace(xml_[at_]) && xml_[at_] != '>' && xml_[at_] != '/') ++at_;
    name_ = xml_.substr(start, at_ - start);
    attributes_.clear();
    while (at_ < xml_.size()) {
        const char c = xml_[at_];
        if (c == '>') {
            ++at_;
            return;
        }
        if (c == '/') {
            closeNext_ = true;
            ++at_;
            continue;
        }
        if (isSpace(c)) {
            ++at_;
            continue;
        }
        start = at_;
        while (at_ < xml_.size() && xml_[at_] != '=' && xml_[at_] != '>' && !isSpace(xml_[at_])) ++at_;
        const std::string_view attribute = xml_.substr(start, at_ - start);
        while (at_ < xml_.size() && (isSpace(xml_[at_]) || xml_[at_] == '=')) ++at_;
        if (at_ >= xml_.size() || (xml_[at_] != '"' && xml_[at_] != '\'')) continue;
        const char quote = xml_[at_++];
        const std::size_t end = std::min(xml_.find(quote, at_), xml_.size());
        attributes_.push_back({attribute, xml_.substr(at_, end - at_)});
        at_ = std::min(end + 1, xml_.size());
    }
}

std::optional<std::string> XmlReader::attribute(std::string_view name) const {
    for (const auto& [n, value] : attributes_)
        if (n == name) return resolveEntities(value);
    return std::nullopt;
}

}  // namespace qx::catalog
