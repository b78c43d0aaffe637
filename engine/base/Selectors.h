// Callbacks as a target object plus one of its member functions. Game code
// names the member and casts it with the matching macro:
//
//     item = MenuItemImage::create("a.png", "b.png", this, loom_menu_selector(MyLayer::onPlay));
//     scheduleOnce(loom_schedule_selector(MyLayer::later), 2.0f);
//
// The casts are valid for classes that derive from Ref through single (or
// first-base) inheritance, which every engine and game class does.
#pragma once

#include "engine/base/Ref.h"

namespace loom {

class Node;

using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncO = void (Ref::*)(Ref*);
using SEL_MenuHandler = void (Ref::*)(Ref*);

}  // namespace loom

#define loom_schedule_selector(_SELECTOR) static_cast<loom::SEL_SCHEDULE>(&_SELECTOR)
#define loom_callfunc_selector(_SELECTOR) static_cast<loom::SEL_CallFunc>(&_SELECTOR)
#define loom_callfuncN_selector(_SELECTOR) static_cast<loom::SEL_CallFuncN>(&_SELECTOR)
#define loom_callfuncO_selector(_SELECTOR) static_cast<loom::SEL_CallFuncO>(&_SELECTOR)
#define loom_menu_selector(_SELECTOR) static_cast<loom::SEL_MenuHandler>(&_SELECTOR)
