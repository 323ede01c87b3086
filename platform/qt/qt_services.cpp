#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QKeyEvent>
#include <QMediaDevices>
#include <QMessageBox>
#include <QSoundEffect>
#include <QUrl>
#include <optional>

#include "platform/runtime.h"

namespace qx::qt {

QString resourcePath(const std::string& name) { return QStringLiteral(":/") + QString::fromStdString(name); }

namespace {
class EarlyKeys : public QObject {
public:
    explicit EarlyKeys(const Runtime& runtime) : runtime_(runtime) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
        const auto* key = static_cast<QKeyEvent*>(e);
        int code = 0;
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: code = keys::kReturn; break;
            case Qt::Key_Space: code = keys::kSpace; break;
            case Qt::Key_Escape: code = keys::kEscape; break;
            default: return false;
        }
        return !runtime_.keyClosesMessage(code, key->isAutoRepeat() ? KeyRepeat::AutoRepeat : KeyRepeat::Fresh);
    }

private:
    const Runtime& runtime_;
};
}  // namespace

void QtMessageBox::show(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("QX Nurvo"), QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    std::optional<EarlyKeys> early;
    if (runtime_) {
        early.emplace(*runtime_);
        box.installEventFilter(&*early);
        for (QWidget* w : box.findChildren<QWidget*>()) w->installEventFilter(&*early);
    }
    box.exec();
}

QtSoundPlayer::~QtSoundPlayer() {
    for (auto& [name, effect] : effects_) delete effect;
}

void QtSoundPlayer::play(const std::string& sound) {
    const QString path = resourcePath(sound);
    if (!QFile::exists(path) || QMediaDevices::audioOutputs().isEmpty()) return;
    QSoundEffect*& effect = effects_[sound];
    if (!effect) {
        effect = new QSoundEffect;
        effect->setSource(QUrl(QStringLiteral("qrc") + path));
    }
    effect->play();
}

const QSoundEffect* QtSoundPlayer::effect(const std::string& sound) const {
    auto it = effects_.find(sound);
    return it == effects_.end() ? nullptr : it->second;
}

}  // namespace qx::qt
