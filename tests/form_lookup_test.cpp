// Looking up a form that was never registered, built as the release preset
// builds the model: without asserts. The lookup must still stop with the
// form's name, never go on with a form that is not there.
#ifndef NDEBUG
#error "these tests are about a build without asserts"
#endif

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/command_button.h"
#include "platform/headless/manual_clock.h"
#include "platform/headless/scripted_services.h"
#include "platform/runtime.h"

namespace qx {
namespace {

struct Registered : Form {
    static constexpr const char* kName = "Registered";
    explicit Registered(Runtime& r) : Form(r, {.name = kName}) {}
};

struct Forgotten : Form {
    static constexpr const char* kName = "Forgotten";
    explicit Forgotten(Runtime& r) : Form(r, {.name = kName}) {}
};

class FormLookupTest : public ::testing::Test {
protected:
    FormLookupTest() { runtime.registerForm<Registered>(); }

    // What the lookup throws, or "" when it throws nothing.
    template <class Lookup>
    std::string failure(Lookup lookup) {
        try {
            lookup();
        } catch (const std::logic_error& e) {
            return e.what();
        }
        return "";
    }

    ManualClock clock;
    ScriptedMessageBox messages;
    ScriptedRandom random;
    RecordingSound sound;
    Runtime runtime{{clock, messages, random, sound}};
};

TEST_F(FormLookupTest, AFormNeverRegisteredFailsWithItsNameAndLoadsNothing) {
    EXPECT_EQ(failure([&] { runtime.form<Forgotten>(); }), "no form is registered under the name \"Forgotten\"");
    EXPECT_EQ(runtime.loaded<Forgotten>(), nullptr);
    EXPECT_EQ(runtime.loadedForms().size(), 0u);
    Registered& registered = runtime.form<Registered>();
    EXPECT_EQ(runtime.loaded<Registered>(), &registered) << "a registered form still loads";
}

// A form whose button unloads it and shows it again, as a dialog's OK shows
// a game form that was closed; its factory makes a class of its own.
struct Again : Form {
    static constexpr const char* kName = "Again";
    explicit Again(Runtime& r) : Form(r, {.name = kName, .clientWidth = 2000, .clientHeight = 2000}) {
        Once.onClick = [this] {
            unload();
            show();
        };
    }
    CommandButton Once{*this, {.name = "Once", .width = 1000, .height = 500}};
};

struct Special : Again {
    using Again::Again;
};

TEST_F(FormLookupTest, AFormShownAfterItsUnloadComesBackFreshAsTheClassItWasRegisteredAs) {
    runtime.registerForm<Again>([](Runtime& r) -> std::unique_ptr<Form> { return std::make_unique<Special>(r); });
    Again& first = runtime.form<Again>();
    first.show();
    ASSERT_TRUE(runtime.click(first.Once));
    EXPECT_EQ(runtime.failure(), "");
    Again* again = runtime.loaded<Again>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, &first);
    EXPECT_TRUE(again->visible());
    EXPECT_EQ(runtime.loadedForms().size(), 1u);
}

}  // namespace
}  // namespace qx
