#include "platform/qt/convert.h"

#include <QGuiApplication>
#include <cmath>

namespace qx::qt {

int toPixels(Twips t) { return static_cast<int>(std::lround(static_cast<double>(t) / kTwipsPerPixel)); }

QRect toPixels(const Rect& r) {
    const int x = toPixels(r.left);
    const int y = toPixels(r.top);
    return QRect(x, y, toPixels(r.left + r.width) - x, toPixels(r.top + r.height) - y);
}

Twips toTwips(int pixels) { return pixels * kTwipsPerPixel; }

QColor toQColor(Color c) {
    const QPalette palette = QGuiApplication::palette();
    if (!isSystemColor(c)) return QColor(redOf(c), greenOf(c), blueOf(c));
    switch (systemColorIndex(c)) {
        case 0x05: return palette.color(QPalette::Base);           // window background
        case 0x08: return palette.color(QPalette::Text);           // window text
        case 0x0F: return palette.color(QPalette::Button);         // button face
        case 0x12: return palette.color(QPalette::ButtonText);     // button text
        case 0x10: return palette.color(QPalette::Dark);           // button shadow
        case 0x14: return palette.color(QPalette::Light);          // button highlight
        case 0x11: return palette.color(QPalette::Disabled, QPalette::Text);  // grey text
        case 0x17: return palette.color(QPalette::ToolTipText);    // tooltip text
        case 0x18: return palette.color(QPalette::ToolTipBase);    // tooltip background
        case 0x0D: return palette.color(QPalette::Highlight);
        case 0x0E: return palette.color(QPalette::HighlightedText);
        default: return palette.color(QPalette::Window);
    }
}

QFont toQFont(const Font& f) {
    QFont font(QString::fromStdString(f.family));
    // Points at 96 dots per inch, as the layout was made for.
    font.setPixelSize(static_cast<int>(std::lround(f.points * 96.0 / 72.0)));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QString toQString(const std::string& s) { return QString::fromStdString(s); }

}  // namespace qx::qt
