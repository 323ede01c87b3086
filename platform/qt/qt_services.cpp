#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QMessageBox>
#include <QSoundEffect>
#include <QUrl>

namespace qx::qt {

QString resourcePath(const std::string& name) { return QStringLiteral(":/") + QString::fromStdString(name); }

void QtMessageBox::show(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("QX Nurvo"), QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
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
