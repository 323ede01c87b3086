#pragma once

#include "assets/names.h"
#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/line.h"
#include "screens/credits.h"

#include <string>

namespace qx {

// The three dialogs: shown without being modal, each closed by its OK button
// or its close box.

class Info : public Form {
public:
    static constexpr const char* kName = "Info";
    explicit Info(Runtime& runtime);

private:
    static constexpr const char* kTitle = "QX Nurvo - Die Kwelda Show";
    static constexpr const char* kVersion = "Version 1.2";

public:
    // A screen reader reads no line of fewer than three words as a dialog
    // opens: the version below the title is read with it.
    Label lblTitle{*this, {.name = "lblTitle", .left = 120, .top = 120, .width = 5325, .height = 435,
                           .caption = kTitle, .foreColor = colors::kWhite, .font = arialBold(15.75),
                           .accessibleName = std::string(kTitle) + ", " + kVersion}};
    Label lblVersion{*this, {.name = "lblVersion", .left = 120, .top = 600, .width = 1365, .height = 225,
                             .caption = kVersion, .foreColor = 0x00FF8080, .font = arial(12)}};
    PictureBox Picture1{*this, {.name = "Picture1", .left = 4080, .top = 840, .width = 1455, .height = 1365,
                                .border = false, .picture = assets::kInfoPicture}};
    Label lblDescription{*this, {.name = "lblDescription", .left = 120, .top = 960, .width = 3885, .height = 570,
                                 .caption = std::string("Ein Quizspiel vom ") + credits::kTeam, .foreColor = 0x00FF8080,
                                 .font = arial(12)}};
    // The later member of the line array lies in front: the grey line covers
    // the upper half of the white one, which shows below it as an etched rule.
    Line Line1_1{*this, {.name = "Line1(1)", .left = 120, .top = 1680, .foreColor = 0x00808080, .x2 = 3960,
                         .y2 = 1680}};
    Line Line1_0{*this, {.name = "Line1(0)", .left = 120, .top = 1680, .foreColor = colors::kWhite, .x2 = 3960,
                         .y2 = 1680, .lineWidth = 2}};
    Label Label2{*this, {.name = "Label2", .left = 240, .top = 1800, .width = 3375, .height = 495,
                         .caption = "QX Nurvo ist der Nachfolger unseres ersten Quizspiels.",
                         .foreColor = 0x00FFFF00, .alignment = Alignment::Center}};
    Label Label3{*this, {.name = "Label3", .left = 720, .top = 2400, .width = 3975, .height = 615,
                         .caption = "Neue Versionen unserer Spiele gibt es beim QX-Nurvo-Team.",
                         .foreColor = 0x0000FFFF, .font = arial(11.25), .alignment = Alignment::Center}};
    CommandButton cmdOK{*this, {.name = "cmdOK", .left = 2520, .top = 3000, .width = 1020, .height = 465,
                                .caption = "&OK", .backColor = 0x00FF8080, .style = ButtonStyle::Coloured,
                                .toolTip = "zurück zum Spiel", .isDefault = true, .isCancel = true}};
};

// A screen reader reads a dialog's longer lines when it opens, but not a
// heading of one word: so a paragraph's name starts with its heading.
inline std::string headed(const char* heading, const char* paragraph) { return std::string(heading) + ' ' + paragraph; }

class Regeln : public Form {
public:
    static constexpr const char* kName = "Regeln";
    explicit Regeln(Runtime& runtime);

private:
    static constexpr const char* kCatalogSize =
        "Das Spiel enthält 300 Fragen, aus denen jeweils 15 Fragen pro Spiel gestellt werden.";
    static constexpr const char* kTimeLimit =
        "Sie haben zum beantworten der Fragen jeweils nur 30 Sekunden Zeit. Schaffen sie es nicht in dieser Zeit, "
        "dann haben sie verloren.";

public:

    Label Label1{*this, {.name = "Label1", .left = 840, .top = 0, .width = 4215, .height = 1455, .caption = "Regeln",
                         .foreColor = colors::kTooltipBackground,
                         .font = {.points = 60, .bold = true, .italic = true}}};
    Label Label2{*this, {.name = "Label2", .left = 360, .top = 1440, .width = 5055, .height = 1575,
                         .caption = std::string("Zu jeder Frage (insgesamt 15 bis zur Millionen) gibt es vier mögliche "
                                                "Antworten. Die Fragen werden immer schwerer. Ziel ist es die "
                                                "allerletzte Frage richtig zu beantworten, um die 1.000.000 Euro zu "
                                                "gewinnen. Beantwortet man eine Frage falsch so hat man sofort "
                                                "verloren und das Spiel ist vorbei.") +
                                    std::string(42, ' ') + "Viel Vergnügen !!!",
                         .foreColor = colors::kWhite, .font = arial(9)}};
    Label Label3{*this, {.name = "Label3", .left = 360, .top = 2880, .width = 375, .height = 255, .caption = "Info:",
                         .foreColor = 0x00FF8080, .font = arial(9.75)}};
    Label Label4{*this, {.name = "Label4", .left = 840, .top = 2880, .width = 4455, .height = 495,
                         .caption = kCatalogSize, .foreColor = 0x00FFFF00, .font = arial(9.75),
                         .accessibleName = headed("Info:", kCatalogSize)}};
    Label Label5{*this, {.name = "Label5", .left = 360, .top = 3600, .width = 855, .height = 255,
                         .caption = "Achtung:", .foreColor = 0x000000FF, .font = arial(9.75)}};
    Label Label6{*this, {.name = "Label6", .left = 1200, .top = 3600, .width = 4335, .height = 855,
                         .caption = kTimeLimit, .foreColor = 0x008080FF, .font = arial(9.75),
                         .accessibleName = headed("Achtung:", kTimeLimit)}};
    Image Image1{*this, {.name = "Image1", .left = 480, .top = 4560, .width = 2955, .height = 840,
                         .picture = assets::kHeader, .fit = PictureFit::Stretch, .toolTip = credits::kTeam}};
    CommandButton Command1{*this, {.name = "Command1", .left = 4440, .top = 4920, .width = 855, .height = 375,
                                   .caption = "&OK", .backColor = 0x00FFFF80, .style = ButtonStyle::Coloured,
                                   .toolTip = "zurück zum Spiel"}};
};

class Cheats : public Form {
public:
    static constexpr const char* kName = "Cheats";
    explicit Cheats(Runtime& runtime);

private:
    static constexpr Color kOrange = 0x000080FF;
    static constexpr Color kYellow = 0x0000FFFF;
    static Design codeLine(const char* name, Twips top, Twips width, Twips height, const char* caption) {
        return {.name = name, .left = 480, .top = top, .width = width, .height = height, .caption = caption,
                .foreColor = kYellow, .font = arial(9.75)};
    }
    // The list's heading, "Cheats:", is read with its first line.
    static Design firstCodeLine(const char* name, Twips top, Twips width, Twips height, const char* caption) {
        Design d = codeLine(name, top, width, height, caption);
        d.accessibleName = headed("Cheats:", caption);
        return d;
    }

public:
    Image Image2{*this, {.name = "Image2", .left = 2160, .top = 120, .width = 2130, .height = 945,
                         .picture = assets::kCheatsHeading}};
    Label Label1{*this, {.name = "Label1", .left = 120, .top = 1080, .width = 6255, .height = 1455,
                         .caption = "Hier sind Cheats für das Spiel aufgelistet. Um diese einzugeben, müssen sie auf "
                                    "dem Startbildschirm (nach der Einführung, aber bevor sie das Spiel starten) die "
                                    "Taste C drücken. Anschließend erscheint am oberen linken Rand ein hellblauer "
                                    "Kasten, wo sie den Cheat eingeben können. Achtung: Sie müssen die selbe "
                                    "Schreibweise benutzen (kleine Buchstaben).",
                         .foreColor = 0x00FFFF00, .font = arial(9.75)}};
    Label Label3{*this, {.name = "Label3", .left = 1680, .top = 2520, .width = 975, .height = 495,
                         .caption = "Ein Kasten erscheint", .foreColor = kOrange, .font = arial(9)}};
    Line Line1{*this, {.name = "Line1", .left = 2640, .top = 2760, .foreColor = kOrange, .x2 = 3120, .y2 = 2400}};
    Label Label2{*this, {.name = "Label2", .left = 5040, .top = 2640, .width = 1215, .height = 735,
                         .caption = "Hier müssen sie die Taste drücken.", .foreColor = kOrange, .font = arial(9)}};
    Image Image1{*this, {.name = "Image1", .left = 3000, .top = 2280, .width = 1995, .height = 2010,
                         .picture = assets::kCheatsKeyboard, .fit = PictureFit::Stretch}};
    Label Label6{*this, {.name = "Label6", .left = 120, .top = 3840, .width = 1095, .height = 375,
                         .caption = "Cheats:", .foreColor = kYellow, .font = arial(14.25)}};
    Label Label4{*this, firstCodeLine("Label4", 4320, 4695, 255, "qzkicker  -  QX Nurvo im Bayern München Design")};
    Label Label5{*this, codeLine("Label5", 4560, 4335, 255, "qzcartoonix  -  QX Nurvo im Southpark Design")};
    Label Label7{*this, codeLine("Label7", 4800, 5655, 495,
                                 "qzslow  -  Du bekommst mehr Zeit zum beantworten der Fragen                  "
                                 "(1 Zeiteinheit dauert nun 2 Sekunden statt 1 Sekunde)")};
    Label Label8{*this, codeLine("Label8", 5280, 5295, 255,
                                 "qzchances  -  Du darfst nun zwei Fragen falsch beantworten.")};
    Label Label9{*this, codeLine("Label9", 5520, 5415, 255,
                                 "qzwobble  -  Die Buttons auf dem Bildschirm werden wackeln.")};
    CommandButton Command1{*this, {.name = "Command1", .left = 2760, .top = 6000, .width = 1095, .height = 375,
                                   .caption = "&OK", .backColor = kOrange, .style = ButtonStyle::Coloured}};
};

}  // namespace qx
