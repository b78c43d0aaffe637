// LateMusic: music asked for before its asset pack has arrived. The game
// starts its music once, at launch; on a web page the music's pack comes
// after the first screen's, so the engine finds no file then and plays
// nothing. This keeps what the game last asked of the music (which track,
// looping, paused or not, stopped) and, once the track's pack is in, asks
// the audio engine again.
//
//     LateMusic music;          // observes loom::AudioEngine from now on
//     music.update();           // once a frame
#pragma once

#include <string>

namespace silkora::web {

class LateMusic {
public:
    LateMusic();
    ~LateMusic();
    LateMusic(const LateMusic&) = delete;
    LateMusic& operator=(const LateMusic&) = delete;

    void update();

private:
    int observer_ = 0;
    std::string file_;  // empty: nothing waits
    bool loop_ = false;
    bool paused_ = false;
    bool replaying_ = false;
};

}  // namespace silkora::web
