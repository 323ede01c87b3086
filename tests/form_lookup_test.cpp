// Looking up a form that was never registered, built as the release preset
// builds the model: without asserts. The lookup must still stop with the
// form's name, never go on with a form that is not there.
#ifndef NDEBUG
#error "these tests are about a build without asserts"
#endif

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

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

TEST_F(FormLookupTest, AFormNeverRegisteredFailsWithItsName) {
    EXPECT_EQ(failure([&] { runtime.form<Forgotten>(); }), "no form is registered under the name \"Forgotten\"");
    EXPECT_EQ(runtime.loaded<Forgotten>(), nullptr);
}

TEST_F(FormLookupTest, AMisspeltNameFailsWithTheMisspelling) {
    EXPECT_EQ(failure([&] { runtime.form("Registerd"); }), "no form is registered under the name \"Registerd\"");
    EXPECT_EQ(runtime.loadedForms().size(), 0u);
    Registered& registered = runtime.form<Registered>();
    EXPECT_EQ(runtime.loaded<Registered>(), &registered) << "the right name still loads the form";
}

}  // namespace
}  // namespace qx
