#pragma once

#include "assets/names.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "screens/credits.h"

namespace qx {

// The way out: the credit line rises while the window shrinks from below, and
// the program ends 2.5 s after the form was loaded.
class Ende : public Form {
public:
    static constexpr const char* kName = "Ende";
    explicit Ende(Runtime& runtime);

    void Form_Load() override;

    Image Image1{*this, {.name = "Image1", .left = 960, .top = 0, .width = 3675, .height = 1200,
                         .picture = assets::kHeader}};
    Image Image2{*this, {.name = "Image2", .left = 120, .top = 1200, .width = 5100, .height = 855,
                         .picture = assets::kBanner, .fit = PictureFit::Stretch}};
    Label Label1{*this, {.name = "Label1", .left = 120, .top = 3960, .width = 1815, .height = 375,
                         .caption = "Ein Spiel von", .foreColor = 0x00FFFF00, .font = arial(14.25)}};
    Label Label2{*this, {.name = "Label2", .left = 2640, .top = 3960, .width = 2415, .height = 495,
                         .caption = credits::kShortName, .foreColor = 0x00FF0000, .font = arialBold(18)}};
    TextBox Text1{*this, {.name = "Text1", .left = 480, .top = 2040, .width = 375, .height = 375, .caption = "0",
                          .visible = false}};
    TextBox Text2{*this, {.name = "Text2", .left = 4560, .top = 2160, .width = 375, .height = 375, .caption = "0",
                          .visible = false}};
    Timer Timer1{*this, {.name = "Timer1", .interval = 100}};
    Timer Timer2{*this, {.name = "Timer2", .interval = 100}};

private:
    void Timer1_Timer();
    void Timer2_Timer();
};

}  // namespace qx
