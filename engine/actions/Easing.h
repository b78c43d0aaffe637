// Easing curves as plain functions of t in [0, 1], returning eased time
// (f(0) = 0, f(1) = 1). The ease actions wrap an action with one of these.
#pragma once

namespace loom {
namespace easing {

float linear(float t);
float sineIn(float t);     // 1 - cos(t * pi / 2)
float sineOut(float t);    // sin(t * pi / 2)
float sineInOut(float t);  // -(cos(pi t) - 1) / 2
// Overshoots with s = 1.70158.
float backIn(float t);
float backOut(float t);
float backInOut(float t);
// Decaying sine after reaching 1; period in (0, 1], 0.3 is the usual.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
// Four bounces settling on 1.
float bounceOut(float t);
float bounceIn(float t);
float bounceInOut(float t);
// Polynomial: t^rate and friends.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

}  // namespace easing
}  // namespace loom
