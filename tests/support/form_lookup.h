#pragma once

#include "platform/command_button.h"
#include "platform/runtime.h"
#include "screens/dialogs.h"

namespace qx::test {

// A form looked up by its class, for tables of cases that name forms.
template <class T>
Form& formOf(Runtime& r) {
    return r.form<T>();
}
template <class T>
Form* loadedOf(Runtime& r) {
    return r.loaded<T>();
}

// A dialog of the option panel as a table of cases names it: looked up by its
// class, with the button that closes it.
struct Dialog {
    const char* name;
    Form& (*load)(Runtime&);
    Form* (*loaded)(Runtime&);
    CommandButton& (*ok)(Form&);
};

template <class T, CommandButton T::*Ok>
constexpr Dialog dialogOf() {
    return {T::kName, &formOf<T>, &loadedOf<T>, [](Form& f) -> CommandButton& { return static_cast<T&>(f).*Ok; }};
}

inline constexpr Dialog kInfo = dialogOf<Info, &Info::cmdOK>();
inline constexpr Dialog kRegeln = dialogOf<Regeln, &Regeln::Command1>();
inline constexpr Dialog kCheats = dialogOf<Cheats, &Cheats::Command1>();

}  // namespace qx::test
