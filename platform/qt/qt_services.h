#pragma once

#include <QString>
#include <map>

#include "platform/services.h"

class QSoundEffect;
namespace qx {
class Runtime;
}
class QWidget;

namespace qx::qt {

// The modal box. Enter, Space and Esc close it only when the runtime says a
// key pressed now may: not a key still bouncing or repeating from the one
// that opened it.
class QtMessageBox : public MessageBox {
public:
    void show(const std::string& text) override;
    void setRuntime(const Runtime& runtime) { runtime_ = &runtime; }

private:
    const Runtime* runtime_ = nullptr;
};

// Plays the built-in wave sounds. The sound output is set up on the first
// sound, not at start-up; with no sound device the game stays silent.
class QtSoundPlayer : public SoundPlayer {
public:
    ~QtSoundPlayer() override;
    void play(const std::string& sound) override;
    // The sound effect of the last played resource, for tests.
    const QSoundEffect* effect(const std::string& sound) const;

private:
    std::map<std::string, QSoundEffect*> effects_;
};

// The resource path of a picture or sound name of the model.
QString resourcePath(const std::string& name);

}  // namespace qx::qt
