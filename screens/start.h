#pragma once

#include "assets/names.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/sound.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "screens/credits.h"

namespace qx {

// The intro: the five title words one at a time, then the background, the
// by-line, two picture animations and "Los geht´s".
class Start : public Form {
public:
    static constexpr const char* kName = "Start";
    explicit Start(Runtime& runtime);

    void Form_Load() override;

private:
    static constexpr Color kCyan = 0x00FFFF00;
    static constexpr Color kBlue = 0x00FF0000;
    static Design word(const char* name, Twips left, Twips top, Twips width, Twips height, const char* caption,
                       Color color, double points) {
        return {.name = name, .left = left, .top = top, .width = width, .height = height, .caption = caption,
                .foreColor = color, .font = arial(points)};
    }
    static Design frame(const char* name, Twips left, const char* resource) {
        return {.name = name, .left = left, .top = 4920, .width = 1215, .height = 1125, .picture = resource,
                .fit = PictureFit::Stretch};
    }
    static Design cell(const char* name, Twips left, Twips top) {
        return {.name = name, .left = left, .top = top, .width = 375, .height = 375, .caption = "0", .visible = false};
    }

public:
    Label Label1{*this, word("Label1", 2160, 840, 2175, 1455, "QX", kCyan, 72)};
    Label Label2{*this, word("Label2", 2040, 1200, 2535, 1215, "Nurvo", kCyan, 48)};
    Label Label3{*this, word("Label3", 2160, 1080, 2295, 1455, "Die", kBlue, 72)};
    Label Label4{*this, word("Label4", 600, 1440, 4935, 855, "Kwelda", kBlue, 36)};
    Label Label5{*this, word("Label5", 1920, 1440, 2415, 1095, "Show", kBlue, 48)};
    Label Label6{*this, {.name = "Label6", .left = 2040, .top = 2520, .width = 2055, .height = 375,
                         .caption = credits::kByLine, .foreColor = colors::kWhite, .font = arial(12)}};
    Image Image2{*this, {.name = "Image2", .left = 2520, .top = 5160, .width = 1095, .height = 555,
                         .picture = assets::kIntroStart, .fit = PictureFit::Stretch, .toolTip = "Los geht´s",
                         .pointer = PointerKind::Custom, .accessibleName = "Los geht´s"}};
    Image Image3{*this, frame("Image3", 4080, assets::kIntroRight[0])};
    Image Image4{*this, frame("Image4", 4080, assets::kIntroRight[1])};
    Image Image5{*this, frame("Image5", 4080, assets::kIntroRight[2])};
    Image Image6{*this, frame("Image6", 960, assets::kIntroLeft[0])};
    Image Image7{*this, frame("Image7", 960, assets::kIntroLeft[1])};
    Image Image8{*this, frame("Image8", 960, assets::kIntroLeft[2])};
    Image Image1{*this, {.name = "Image1", .left = 0, .top = -120, .width = 6120, .height = 4800,
                         .picture = assets::kIntroBackground, .fit = PictureFit::Stretch}};
    TextBox Text1{*this, cell("Text1", 360, 4200)};
    TextBox Text2{*this, cell("Text2", 5400, 5160)};
    TextBox Text3{*this, cell("Text3", 480, 5520)};
    Timer Timer1{*this, {.name = "Timer1", .interval = 1000}};
    Timer Timer2{*this, {.name = "Timer2", .interval = 200}};
    Timer Timer3{*this, {.name = "Timer3", .interval = 200}};
    Sound OLE1{*this, {.name = "OLE1", .left = 600, .top = 4560, .width = 375, .height = 375,
                       .picture = assets::kIntroSound}};

private:
    void Timer1_Timer();
    void animate(TextBox& counter, Image* const (&frames)[3]);
    void Image2_Click();

    Image* const right_[3] = {&Image3, &Image4, &Image5};
    Image* const left_[3] = {&Image6, &Image7, &Image8};
};

}  // namespace qx
