#pragma once

namespace qx {

class Runtime;

// Makes the six forms of the game known to the runtime by name.
void registerForms(Runtime& runtime);

}  // namespace qx
