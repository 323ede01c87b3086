#pragma once

#include <string>
#include <vector>

#include "catalog/question_file.h"

namespace qx::test {

// The faults of a question file as the player reads them, in their order.
inline std::vector<std::string> messages(const catalog::QuestionFile& file) {
    std::vector<std::string> out;
    for (const catalog::Fault& f : file.faults) out.push_back(catalog::describe(f));
    return out;
}

}  // namespace qx::test
