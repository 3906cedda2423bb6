// The game's platform on Qt: a clock-seeded generator, the desktop's bell, and the
// window it closes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <random>

#include "game/board.h"

namespace qt {

class DesktopBell;

class QtPlatform : public game::Platform {
public:
    QtPlatform();
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // The window to close; set once it exists, since the window needs the platform first.
    void attach(QWidget* window) { window_ = window; }

    void reseed() override;
    double draw() override;
    // The sound theme's "bell" through libcanberra, as the user's desktop plays it;
    // the X bell where that sound cannot be played.
    void beep() override;
    void closeWindow() override;

private:
    std::mt19937_64 generator_{std::random_device{}()};
    QPointer<QWidget> window_;
    // Made on the first beep, which comes only at the end of a whole game: until then
    // the program neither loads the sound library nor talks to the sound server.
    std::unique_ptr<DesktopBell> bell_;
    bool bellUnavailable_ = false;
};

// What the desktop's XSettings (the _XSETTINGS_SETTINGS property of the settings
// manager) say about event sounds, as GTK programs read them.
struct EventSoundSettings {
    bool enabled = true;   // Net/EnableEventSounds; on where no manager says otherwise
    QByteArray themeName;  // Net/SoundThemeName; empty for the library's default theme
};

// Reads the property's contents. The data comes from another program: anything
// malformed yields the defaults.
EventSoundSettings parseXSettings(QByteArrayView data);

}  // namespace qt
