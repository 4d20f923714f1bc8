// SPDX-License-Identifier: GPL-2.0-or-later
// The small loudspeaker behind the PC's grille, as a listener hears it.
//
// A 3rd-order Butterworth high-pass at 120 Hz (the cone cannot move air
// below that) and a 3rd-order Butterworth low-pass at 4300 Hz (its mass and
// the case): for the 1-bit delta-modulated stream of the player the low-pass
// is also the decoder that turns the flood of speaker writes into a tone.
// The high-pass removes the DC that an on-share above zero carries, so a
// steady share dies away; but a change of it is a step the cone follows, as
// the real speaker did: connecting the speaker at the start and letting it
// go at the end are both heard as a click (the game's sounds end with one
// of about -13 dBFS), and steady input leaves the faint whistle (near
// 686 Hz) of the polling loop beating against the timer. Each
// filter is a first-order section and a second-order section (Q = 1) from
// the bilinear transform with prewarped cutoff.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace player {

class SpeakerModel {
public:
    static constexpr double HighPassHz = 120.0;
    static constexpr double LowPassHz = 4300.0;
    // A step of the speaker from off to on peaks just below full scale.
    static constexpr double FullSwingPcm = 0.9 * 32767.0;

    // Below 9556 Hz the low-pass moves down to 0.45 × sampleRateHz.
    explicit SpeakerModel(int sampleRateHz);

    // Speaker positions (0 off, 1 on) in, 16-bit PCM out, appended.
    void process(std::span<const float> speaker, std::vector<std::int16_t>& pcm);

private:
    struct FirstOrder {
        double b0, b1, a1;
        double x1 = 0.0, y1 = 0.0;
        double run(double x)
        {
            const double y = b0 * x + b1 * x1 - a1 * y1;
            x1 = x;
            y1 = y;
            return y;
        }
    };
    struct SecondOrder {
        double b0, b1, b2, a1, a2;
        double s1 = 0.0, s2 = 0.0;
        // Transposed direct form II.
        double run(double x)
        {
            const double y = b0 * x + s1;
            s1 = b1 * x - a1 * y + s2;
            s2 = b2 * x - a2 * y;
            return y;
        }
    };

    FirstOrder highPass1_, lowPass1_;
    SecondOrder highPass2_, lowPass2_;
};

}  // namespace player
