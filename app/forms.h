#pragma once

namespace qx {

namespace catalog {
class Source;
}
class Runtime;

// Makes the six forms of the game known to the runtime. The game form asks
// `questions`, which must outlive the runtime's forms.
void registerForms(Runtime& runtime, const catalog::Source& questions);

}  // namespace qx
