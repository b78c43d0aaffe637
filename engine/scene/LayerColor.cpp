#include "engine/scene/LayerColor.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace loom {

LayerColor* LayerColor::create() {
    const Size win = Director::sharedDirector()->winSize();
    return create(Color4B{0, 0, 0, 0}, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::sharedDirector()->winSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    return finishCreate(l, l->initWithColor(color, width, height));
}

bool LayerColor::init() {
    const Size win = Director::sharedDirector()->winSize();
    return initWithColor(Color4B{0, 0, 0, 0}, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float w) { setContentSize(Size(w, contentSize_.height)); }
void LayerColor::changeHeight(float h) { setContentSize(Size(contentSize_.width, h)); }
void LayerColor::changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }

void LayerColor::draw() {
    const float alpha = displayedOpacity_ / 255.0f * Node::drawOpacityScale();
    if (alpha <= 0) return;
    // Premultiplied vertex colour.
    const Color4B c{static_cast<uint8_t>(displayedColor_.r * alpha), static_cast<uint8_t>(displayedColor_.g * alpha),
                    static_cast<uint8_t>(displayedColor_.b * alpha), static_cast<uint8_t>(255 * alpha)};
    const AffineTransform& t = renderTransform_;
    const float w = contentSize_.width, h = contentSize_.height;
    Quad q;
    q.bl.position = t.apply(Point(0, 0));
    q.br.position = t.apply(Point(w, 0));
    q.tl.position = t.apply(Point(0, h));
    q.tr.position = t.apply(Point(w, h));
    q.bl.color = q.br.color = q.tl.color = q.tr.color = c;
    Renderer::shared().drawColorQuad(q, blend_);
}

}  // namespace loom
