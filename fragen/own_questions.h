#pragma once

#include <filesystem>
#include <string>

#include "catalog/question_file.h"

namespace qx::fragen {

// Reads a player's question file, a workbook too, and checks all of it: the rules of
// catalog/question_file.h and, measured on the game form, that every text
// fits on screen. The faults come in the order of their lines. Needs a
// QGuiApplication for the fonts.
catalog::QuestionFile checkQuestionFile(const std::filesystem::path& path);

// "N Fragen in 15 Stufen, alles in Ordnung", for a file without faults.
std::string allFine(const catalog::QuestionFile& file);

}  // namespace qx::fragen
