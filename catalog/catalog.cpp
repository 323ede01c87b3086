#include "catalog/catalog.h"

#include <cmath>

#include "catalog/table.h"

namespace qx::catalog {

const Question& question(int n) { return kTable[static_cast<std::size_t>(n - 1)]; }

char rightLetter(int n) { return question(n).right; }

int draw(int k, double r) { return static_cast<int>(std::floor(20.0 * r + 20.0 * k + 1.0)); }

}  // namespace qx::catalog
