#pragma once

#include <array>

#include "catalog/catalog.h"

namespace qx::catalog {

// Made at build time from questions.tsv.
extern const std::array<Question, kQuestions> kTable;

}  // namespace qx::catalog
