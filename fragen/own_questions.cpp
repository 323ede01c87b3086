#include "fragen/own_questions.h"

#include <set>
#include <utility>

#include "catalog/zlib_inflate.h"
#include "fragen/text_fit.h"

namespace qx::fragen {

namespace {

std::string misfitText(const Misfit& m) {
    const std::string where = m.theme.empty() ? "" : " im Farbthema eines Cheats";
    const std::string what = m.answer < 0 ? "Die Frage" : std::string("Antwort ") + "ABCD"[m.answer];
    const std::string room = m.answer < 0 ? " für ihr Feld auf dem Bildschirm" : " für ihren Knopf";
    const std::string excess = "etwa " + std::to_string(m.excess) + " Zeichen";
    if (!m.word.empty())
        return "Das Wort »" + m.word + "« in " + (m.answer < 0 ? "der Frage" : what) + " ist " + excess +
               " zu breit" + room + where + "; ein Wort wird nicht getrennt: nehmen Sie ein kürzeres";
    return what + " ist " + excess + " zu lang" + room + where + (m.answer < 0 ? "; kürzen Sie sie" : "; kürzen Sie sie oder nehmen Sie kürzere Wörter");
}

void addMisfits(catalog::QuestionFile& file) {
    std::vector<const catalog::Question*> questions;
    for (const auto& row : file.rows) questions.push_back(&row.question);
    std::set<std::pair<std::size_t, int>> said;
    for (const Misfit& m : misfits(questions))
        if (said.insert({m.question, m.answer}).second)
            file.faults.push_back({file.rows[m.question].line, misfitText(m),
                                   catalog::questionStart(file.rows[m.question].question.text)});
}

}  // namespace

catalog::QuestionFile checkQuestionFile(const std::filesystem::path& path) {
    catalog::QuestionFile file = catalog::loadQuestionFile(path, catalog::zlibInflate);
    addMisfits(file);
    catalog::sortFaults(file.faults);
    return file;
}

std::string allFine(const catalog::QuestionFile& file) {
    return std::to_string(file.rows.size()) + " Fragen in " + std::to_string(catalog::kLevels) +
           " Stufen, alles in Ordnung";
}

}  // namespace qx::fragen
