#pragma once

#include <string>
#include <utility>
#include <vector>

#include "assets/names.h"
#include "catalog/source.h"
#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/frame.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/line.h"
#include "platform/sound.h"
#include "platform/text_box.h"
#include "platform/timer.h"

namespace qx {

// The game form. The controls are declared in stacking order, the front one
// first, each frame's children right after the frame: the order of these
// members is the order in which overlapping controls cover each other.
// Handlers are split by concern over question_flow.cpp, answers.cpp,
// prize_ladder.cpp, countdown.cpp, answer_layout.cpp, cheats.cpp and
// option_panel.cpp.
//
// The questions come from the source the form is made with; the form asks it
// alone and never learns whether they are the built-in ones or a player's.
// The source outlives the form.
class QXNurvo : public Form {
public:
    static constexpr const char* kName = "QXNurvo";
    QXNurvo(Runtime& runtime, const catalog::Source& questions);

    // Where the questions on screen come from.
    const catalog::Source& questions() const { return questions_; }

    void Form_Load() override;
    void Form_Unload() override;
    void Form_KeyDown(int keyCode, int shift) override;

private:
    static constexpr Color kAnswerGreen = 0x0080FF80;
    static constexpr Color kNextBlue = 0x00FFFF80;
    static constexpr Color kHidden = 0;  // hidden state cells are never drawn
    static Design cell(const char* name, Twips left, Twips top, Twips height, const char* text = "0") {
        return {.name = name, .left = left, .top = top, .width = 375, .height = height, .caption = text, .visible = false,
                .backColor = colors::kWindowBackground, .foreColor = kHidden};
    }
    // Only the answer that a question comes up focused on is described, by the
    // question's number, the winnings so far and the question: Tab among the
    // answers then names each answer alone, and Tab back to the first one
    // reads it all again. The winnings are told there alone, once a question.
    static Design answerButton(const char* name, Twips left, Twips top, const char* caption,
                               std::vector<const Control*> question = {}) {
        return {.name = name, .left = left, .top = top, .width = 1935, .height = 615, .caption = caption,
                .backColor = kAnswerGreen, .font = arial(9.75), .style = ButtonStyle::Coloured,
                .toolTip = "Was ist die Lösung?", .describedBy = std::move(question)};
    }
    static Design nextButton(const char* name) {
        return {.name = name, .left = 360, .top = 5160, .width = 1095, .height = 735, .caption = "Nächste &Frage",
                .backColor = kNextBlue, .font = arial(9.75), .style = ButtonStyle::Coloured,
                .toolTip = "Zur nächsten Frage"};
    }
    static Design picture(const char* name, Twips left, Twips top, Twips width, Twips height, const char* resource,
                          PictureFit fit = PictureFit::OwnSize) {
        return {.name = name, .left = left, .top = top, .width = width, .height = height, .picture = resource,
                .fit = fit};
    }
    static Design link(const char* name, Twips left, Twips top, Twips width, const char* caption, Color color) {
        return {.name = name, .left = left, .top = top, .width = width, .height = 615, .caption = caption,
                .foreColor = color, .font = arial(21.75), .alignment = Alignment::Center,
                .pointer = PointerKind::Custom, .accessibleName = caption};
    }
    static Design clickablePicture(const char* name, Twips left, Twips top, Twips width, Twips height,
                                   const char* resource, const char* toolTip, const char* accessibleName,
                                   std::vector<const Control*> describedBy = {},
                                   const Control* sameStopAs = nullptr) {
        return {.name = name, .left = left, .top = top, .width = width, .height = height, .picture = resource,
                .toolTip = toolTip, .pointer = PointerKind::Custom, .accessibleName = accessibleName,
                .describedBy = std::move(describedBy), .sameStopAs = sameStopAs};
    }
    static Design panelLine(const char* name, Twips x1, Twips y1, Twips x2, Twips y2) {
        return {.name = name, .left = x1, .top = y1, .foreColor = 0x000000FF, .x2 = x2, .y2 = y2};
    }

public:
    TextBox Text12{*this, cell("Text12", 7920, 5400, 375)};
    Timer Timer6{*this, {.name = "Timer6", .interval = 100}};
    CommandButton Command4{*this, {.name = "Command4", .left = 6480, .top = 6600, .width = 1455, .height = 615,
                                   .caption = "&Cheats", .font = arialBold(9.75), .toolTip = "Cheats zum Spiel",
                                   .describedBy = {&Label1}}};
    TextBox Text11{*this, {.name = "Text11", .left = 120, .top = 120, .width = 1935, .height = 255, .caption = "",
                           .backColor = kNextBlue, .foreColor = colors::kBlack, .font = arial(9.75),
                           .border = false, .accessibleName = "Cheat-Kasten"}};
    Timer Timer5{*this, {.name = "Timer5", .interval = 1000}};
    TextBox Text10{*this, {.name = "Text10", .left = 600, .top = 2760, .width = 615, .height = 510, .caption = "30",
                           .enabled = false, .backColor = colors::kBlack, .foreColor = 0x00FF8080,
                           .font = arial(20.25), .border = false, .accessibleName = "Zeit",
                           // The 0 is written and overwritten within one tick: the time has run out.
                           .announcements = {{"10", "Zeit: noch 10"}, {"5", "Zeit: noch 5"}, {"0", "Zeit abgelaufen"}}}};
    TextBox Text7{*this, cell("Text7", 7080, 3240, 375)};
    Timer Timer2{*this, {.name = "Timer2", .interval = 200}};

    Frame Frame2{*this, {.name = "Frame2", .left = 1440, .top = 7200, .width = 5655, .height = 3975,
                         .caption = "Option", .backColor = colors::kBlack, .foreColor = 0x00FFFF00,
                         // Named, so that a screen reader tells the panel as the focus enters it.
                         .accessibleName = "Option"}};
    TextBox Text9{Frame2, cell("Text9", 4800, 1560, 375)};
    TextBox Text8{Frame2, cell("Text8", 1200, 1560, 375)};
    Timer Timer4{Frame2, {.name = "Timer4", .interval = 400}};
    Timer Timer3{Frame2, {.name = "Timer3", .interval = 400}};
    Line Line4{Frame2, panelLine("Line4", 0, 0, 5640, 0)};
    Line Line3{Frame2, panelLine("Line3", 5640, 0, 5640, 3960)};
    Line Line2{Frame2, panelLine("Line2", 0, 3960, 5640, 3960)};
    Line Line1{Frame2, panelLine("Line1", 0, 0, 0, 3960)};
    Image Image8{Frame2, clickablePicture("Image8", 2400, 3360, 1140, 555, assets::kPanelClose, "", "Option schließen")};
    Image Image7{Frame2, picture("Image7", 1920, 120, 1980, 1245, assets::kPanelHeading, PictureFit::Stretch)};
    Label Label6{Frame2, link("Label6", 600, 2040, 1335, "Infos", 0x00C00000)};
    Label Label7{Frame2, link("Label7", 3720, 2040, 1575, "Regeln", 0x0000FFFF)};
    Image Image5{Frame2, clickablePicture("Image5", 4320, 2640, 480, 480, assets::kRulesSmall, "", "Regeln", {},
                                         &Label7)};
    Image Image6{Frame2, clickablePicture("Image6", 960, 2640, 480, 480, assets::kInfoIcon, "", "Infos", {}, &Label6)};

    Frame Frame1{*this, {.name = "Frame1", .left = 1440, .top = 7080, .width = 5655, .height = 3495,
                         .backColor = 0x00404040, .toldWhenShown = true}};
    TextBox Text6{Frame1, cell("Text6", 600, 2880, 375)};
    Timer Timer1{Frame1, {.name = "Timer1", .interval = 800}};
    Image Image24{Frame1, picture("Image24", 2640, 2880, 480, 480, assets::kCartoonFrame)};
    Label Label5{Frame1, {.name = "Label5", .left = 240, .top = 1800, .width = 5175, .height = 855,
                          .caption = "100 Euro", .foreColor = 0x00FFFF00, .font = arial(36),
                          .alignment = Alignment::Center}};
    Label Label4{Frame1, {.name = "Label4", .left = 240, .top = 120, .width = 5175, .height = 1695,
                          .caption = "Bei der ersten Frage geht es um ", .foreColor = 0x00FF0000, .font = arial(24),
                          .alignment = Alignment::Center}};

    TextBox Text1{*this, cell("Text1", 120, 3840, 285)};
    TextBox Text5{*this, cell("Text5", 120, 3600, 285)};
    CommandButton Command5{*this, nextButton("Command5")};
    TextBox Text4{*this, cell("Text4", 120, 2880, 375)};
    TextBox Text3{*this, cell("Text3", 120, 2520, 375)};
    CommandButton Commandb{*this, answerButton("Commandb", 4920, 4680, "B:")};
    CommandButton Commandc{*this, answerButton("Commandc", 1920, 5640, "C:")};
    CommandButton Commandd{*this, answerButton("Commandd", 4920, 5640, "D:")};
    CommandButton Commanda{*this, answerButton("Commanda", 1920, 4680, "A:", {&Label3, &Text2, &Label1})};
    CommandButton Command2{*this, nextButton("Command2")};
    TextBox Text2{*this, {.name = "Text2", .left = 3360, .top = 2160, .width = 2895, .height = 615,
                          .caption = "Bisher nichts", .enabled = false, .backColor = colors::kBlack,
                          .foreColor = colors::kWindowBackground, .font = arial(21.75),
                          .alignment = Alignment::Center, .border = false, .accessibleName = "Dein Gewinn"}};
    CommandButton Command1{*this, {.name = "Command1", .left = 6600, .top = 5880, .width = 1215, .height = 735,
                                   .caption = "&Nochmal", .font = arialBold(12), .describedBy = {&Label1, &Text2}}};
    CommandButton Command3{*this, {.name = "Command3", .left = 6600, .top = 5160, .width = 1215, .height = 735,
                                   .caption = "&Ende", .backColor = colors::kButtonFace, .font = arialBold(12),
                                   .style = ButtonStyle::Coloured, .quits = true, .describedBy = {&Label1, &Text2}}};
    Sound OLE1{*this, {.name = "OLE1", .left = 840, .top = 6960, .width = 375, .height = 375,
                       .picture = assets::kWinSound}};
    Image Image23{*this, picture("Image23", 600, 6240, 480, 480, assets::kCartoonSmall[3])};
    Image Image22{*this, picture("Image22", 7440, 6240, 480, 480, assets::kCartoonSmall[2])};
    Image Image21{*this, picture("Image21", 7440, 3840, 480, 480, assets::kCartoonSmall[1])};
    Image Image20{*this, picture("Image20", 600, 3840, 480, 480, assets::kCartoonSmall[0])};
    Image Image19{*this, picture("Image19", 7200, 0, 1095, 900, assets::kCartoon, PictureFit::Stretch)};
    Image Image18{*this, picture("Image18", 240, 0, 1095, 900, assets::kCartoon, PictureFit::Stretch)};
    Image Image17{*this, picture("Image17", 7200, 0, 1035, 915, assets::kKicker, PictureFit::Stretch)};
    Image Image16{*this, picture("Image16", 240, 0, 1035, 915, assets::kKicker, PictureFit::Stretch)};
    Label Label8{*this, {.name = "Label8", .left = 600, .top = 2400, .width = 615, .height = 375, .caption = "Zeit",
                         .foreColor = 0x00FF0000, .font = arial(15.75)}};
    Label Label1{*this, {.name = "Label1", .left = 1680, .top = 3240, .width = 5535, .height = 1335,
                         .caption = "Willkommen bei QX Nurvo", .foreColor = 0x00FFFF00, .font = arial(14.25),
                         .alignment = Alignment::Center}};
    Image Image14{*this, picture("Image14", 6360, 1920, 1980, 2250, assets::kWinAnimation[3])};
    Image Image13{*this, picture("Image13", 6360, 1920, 1980, 2250, assets::kWinAnimation[2])};
    Image Image12{*this, picture("Image12", 6360, 1920, 1980, 2250, assets::kWinAnimation[1])};
    Image Image11{*this, picture("Image11", 6360, 1920, 1980, 2250, assets::kWinAnimation[0])};
    Image Image10{*this, picture("Image10", 120, 5160, 2205, 1545, assets::kWinTrophy, PictureFit::Stretch)};
    Image Image4{*this, clickablePicture("Image4", 120, 6840, 480, 480, assets::kInfoIcon, "Info`s zum Spiel", "Option")};
    Image Image2{*this, picture("Image2", 3240, 120, 2130, 705, assets::kHeader, PictureFit::Stretch)};
    Label Label3{*this, {.name = "Label3", .left = 1560, .top = 2760, .width = 1335, .height = 375, .caption = "",
                         .foreColor = 0x0000FF00, .font = arial(12)}};
    Label Label2{*this, {.name = "Label2", .left = 1920, .top = 2280, .width = 1455, .height = 375,
                         .caption = "Dein Gewinn:", .foreColor = colors::kTooltipBackground, .font = arial(12),
                         .alignment = Alignment::Center}};
    Image Image3{*this, picture("Image3", 0, 960, 8385, 975, assets::kBanner, PictureFit::Stretch)};
    Image Image9{*this, picture("Image9", 1080, 4200, 6405, 1845, assets::kWinBanner)};
    Image Image1{*this, clickablePicture("Image1", 3000, 5520, 2775, 1785, assets::kGameStart, "Los geht´s", "Los geht´s",
                                         {&Label1, &Text2})};
    Image Image15{*this, picture("Image15", 3240, 3720, 1995, 3495, assets::kLost, PictureFit::Stretch)};

private:
    // question_flow.cpp
    void Image1_Click();
    void Timer1_Timer();
    void nextQuestion(int firstLevel, int lastLevel, int lowestLadderRow);
    void Command1_Click();
    void showQuestion(int n);
    int drawLayout();
    // answers.cpp
    void answer(char letter);
    // prize_ladder.cpp
    void Text3_Change();
    void Timer2_Timer();
    // countdown.cpp
    void Timer5_Timer();
    void Text5_Change();
    // answer_layout.cpp
    void Text1_Change();
    void Timer6_Timer();
    // cheats.cpp
    void Text11_Change();
    void footballTheme();
    void cartoonTheme();
    void closeCheatBox();
    // option_panel.cpp
    void Image4_Click();
    void Image8_Click();
    template <class Dialog>
    void openDialog();
    void animateWord(TextBox& counter, Label& word, const std::string& whole);
    // qxnurvo.cpp
    void Command3_Click();
    void Command4_Click();

    const catalog::Source& questions_;
    CommandButton* answerButtons_[4] = {&Commanda, &Commandb, &Commandc, &Commandd};
};

}  // namespace qx
