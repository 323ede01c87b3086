#include "fragen/own_questions.h"

#include <set>
#include <utility>

#include "fragen/text_fit.h"

namespace qx::fragen {

namespace {

std::string size(QSize s) { return std::to_string(s.width()) + " × " + std::to_string(s.height()); }

std::string misfitText(const Misfit& m) {
    // The last look measured is the tightest one.
    const qt::CaptionOverflow& o = m.found.back();
    const std::string sizes = " (sie braucht " + size(o.ink) + " Pixel, Platz ist für " + size(o.room) + ")";
    const std::string where = m.theme.empty() ? "" : " im Farbthema eines Cheats";
    if (m.answer < 0)
        return "Die Frage passt nicht in ihr Feld auf dem Bildschirm" + where + sizes + "; kürzen Sie sie";
    return std::string("Antwort ") + "ABCD"[m.answer] + " passt nicht auf ihren Knopf" + where + sizes +
           "; kürzen Sie sie oder nehmen Sie kürzere Wörter";
}

void addMisfits(catalog::QuestionFile& file) {
    std::vector<const catalog::Question*> questions;
    for (const auto& row : file.rows) questions.push_back(&row.question);
    std::set<std::pair<std::size_t, int>> said;
    for (const Misfit& m : misfits(questions))
        if (said.insert({m.question, m.answer}).second)
            file.faults.push_back({file.rows[m.question].line, misfitText(m)});
}

}  // namespace

catalog::QuestionFile checkQuestionFile(const std::filesystem::path& path) {
    catalog::QuestionFile file = catalog::loadQuestionFile(path);
    addMisfits(file);
    catalog::sortFaults(file.faults);
    return file;
}

std::string allFine(const catalog::QuestionFile& file) {
    return std::to_string(file.rows.size()) + " Fragen in " + std::to_string(catalog::kLevels) +
           " Stufen, alles in Ordnung";
}

}  // namespace qx::fragen
