#pragma once

#include <string>
#include <vector>

#include "catalog/question_file.h"

namespace qx::test {

// What the checker tells the player about a file named fragen.tsv, one line a fault.
inline std::vector<std::string> messages(const catalog::QuestionFile& file) {
    std::vector<std::string> out;
    for (const catalog::Fault& f : file.faults) out.push_back(catalog::describe("fragen.tsv", f));
    return out;
}

}  // namespace qx::test
