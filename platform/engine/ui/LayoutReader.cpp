#include "platform/engine/ui/LayoutReader.h"

#include "platform/engine/files/FileUtils.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/ComExtensionData.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ListView.h"
#include "platform/engine/ui/LoadingBar.h"
#include "platform/engine/ui/PageView.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextAtlas.h"
#include "platform/engine/ui/TextBMFont.h"
#include "platform/engine/ui/TextField.h"

#include <cstring>

namespace engine {
namespace ui {
namespace {

// The nodes that keep their own measured size unless the file says "customSize".
bool measuresItself(const Node* n) {
    return dynamic_cast<const Text*>(n) || dynamic_cast<const TextAtlas*>(n) || dynamic_cast<const TextBMFont*>(n) ||
           dynamic_cast<const TextField*>(n) || dynamic_cast<const RichText*>(n);
}

template <typename Enum>
Enum choice(const JsonFields& f, const char* name, std::initializer_list<std::pair<const char*, Enum>> options,
            Enum fallback, JsonFault& fault) {
    if (!f.has(name)) return fallback;
    std::string value = f.text(name);
    std::string expected;
    for (const auto& o : options) {
        if (value == o.first) return o.second;
        expected += expected.empty() ? "" : "|";
        expected += o.first;
    }
    fault.set(f.pathOf(name) + ": expected one of " + expected);
    return fallback;
}

TextureResType resTypeOf(const JsonFields& f, JsonFault& fault) {
    return choice<TextureResType>(f, "resType", {{"local", TextureResType::LOCAL}, {"plist", TextureResType::PLIST}},
                                  TextureResType::LOCAL, fault);
}

ScrollView::Direction directionOf(const JsonFields& f, ScrollView::Direction fallback, JsonFault& fault) {
    using D = ScrollView::Direction;
    return choice<D>(f, "direction",
                     {{"vertical", D::VERTICAL}, {"horizontal", D::HORIZONTAL}, {"both", D::BOTH}, {"none", D::NONE}},
                     fallback, fault);
}

Node* makeNode(const std::string& kind) {
    if (kind == "Node") return Node::create();
    if (kind == "Sprite") return Sprite::create();
    if (kind == "Widget") return Widget::create();
    if (kind == "Layout" || kind == "Panel") return Layout::create();
    if (kind == "Button") return Button::create();
    if (kind == "ImageView") return ImageView::create();
    if (kind == "Text") return Text::create();
    if (kind == "TextAtlas") return TextAtlas::create();
    if (kind == "TextBMFont") return TextBMFont::create();
    if (kind == "RichText") return RichText::create();
    if (kind == "ScrollView") return ScrollView::create();
    if (kind == "ListView") return ListView::create();
    if (kind == "PageView") return PageView::create();
    if (kind == "LoadingBar") return LoadingBar::create();
    if (kind == "CheckBox") return CheckBox::create();
    if (kind == "Slider") return Slider::create();
    if (kind == "TextField") return TextField::create();
    return nullptr;
}

void readRichElements(RichText* rich, const JsonFields& f, JsonFault& fault) {
    const rapidjson::Value* elements = f.array("elements");
    if (!elements) return;
    for (rapidjson::SizeType i = 0; i < elements->Size(); ++i) {
        JsonFields e((*elements)[i], f.pathOf("elements") + "[" + std::to_string(i) + "]", fault);
        int tag = e.integer("tag", 0);
        Color3B color = e.color("color", Color3B::WHITE);
        auto opacity = static_cast<uint8_t>(clampf(e.number("opacity", 255), 0, 255));
        std::string type = e.text("type", "text");
        if (type == "text")
            rich->pushBackElement(RichElementText::create(tag, color, opacity, e.text("text"),
                                                          e.text("fontName", "Arial"), e.number("fontSize", 20)));
        else if (type == "image")
            rich->pushBackElement(RichElementImage::create(tag, color, opacity, e.text("image")));
        else if (type == "newline")
            rich->pushBackElement(RichElementNewLine::create(tag, color, opacity));
        else
            fault.set(e.pathOf("type") + ": expected one of text|image|newline");
    }
}

// What only one kind has, read before the common geometry (pictures give natural sizes).
void readKind(Node* node, const JsonFields& f, JsonFault& fault) {
    const TextureResType res = resTypeOf(f, fault);
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        std::string image = f.text("image");
        if (!image.empty()) {
            if (image[0] == '#')
                sprite->setSpriteFrame(image.substr(1));
            else
                sprite->setTexture(image);
        }
        return;
    }
    if (auto* listView = dynamic_cast<ListView*>(node)) {
        using G = ListView::Gravity;
        listView->setDirection(directionOf(f, ScrollView::Direction::VERTICAL, fault));
        listView->setItemsMargin(f.number("itemsMargin", 0));
        listView->setGravity(choice<G>(f, "gravity",
                                       {{"left", G::LEFT},
                                        {"right", G::RIGHT},
                                        {"center", G::CENTER_HORIZONTAL},
                                        {"top", G::TOP},
                                        {"bottom", G::BOTTOM},
                                        {"centerVertical", G::CENTER_VERTICAL}},
                                       listView->getGravity(), fault));
    } else if (auto* pageView = dynamic_cast<PageView*>(node)) {
        pageView->setCustomScrollThreshold(f.number("scrollThreshold", 0));
    } else if (auto* scroll = dynamic_cast<ScrollView*>(node)) {
        scroll->setDirection(directionOf(f, ScrollView::Direction::VERTICAL, fault));
    }
    if (auto* scroll = dynamic_cast<ScrollView*>(node)) scroll->setBounceEnabled(f.boolean("bounce", false));
    if (auto* layout = dynamic_cast<Layout*>(node)) {
        using C = Layout::BackGroundColorType;
        using T = Layout::Type;
        layout->setBackGroundColorType(
            choice<C>(f, "colorType", {{"none", C::NONE}, {"solid", C::SOLID}, {"gradient", C::GRADIENT}},
                      f.has("backgroundColor") ? C::SOLID : C::NONE, fault));
        layout->setBackGroundColor(f.color("backgroundColor", Color3B::WHITE));
        layout->setBackGroundColorOpacity(static_cast<uint8_t>(clampf(f.number("backgroundOpacity", 255), 0, 255)));
        if (f.has("backgroundImage")) layout->setBackGroundImage(f.text("backgroundImage"), res);
        layout->setBackGroundImageScale9Enabled(f.boolean("scale9", false));
        if (f.has("clipping")) layout->setClippingEnabled(f.boolean("clipping", false));
        if (!dynamic_cast<ScrollView*>(node))
            layout->setLayoutType(choice<T>(f, "layoutType",
                                            {{"absolute", T::ABSOLUTE},
                                             {"vertical", T::VERTICAL},
                                             {"horizontal", T::HORIZONTAL},
                                             {"relative", T::RELATIVE}},
                                            T::ABSOLUTE, fault));
        return;
    }
    if (auto* button = dynamic_cast<Button*>(node)) {
        button->loadTextures(f.text("normal"), f.text("pressed"), f.text("disabled"), res);
        button->setTitleText(f.text("title"));
        button->setTitleFontSize(f.number("titleFontSize", 14));
        button->setTitleFontName(f.text("titleFontName"));
        button->setTitleColor(f.color("titleColor", Color3B::WHITE));
        button->setPressedActionEnabled(f.boolean("pressedAction", false));
        if (f.boolean("scale9", false)) button->setScale9Enabled(true);
        button->setCapInsets(f.rect("capInsets", Rect::ZERO));
    } else if (auto* image = dynamic_cast<ImageView*>(node)) {
        image->loadTexture(f.text("image"), res);
        if (f.boolean("scale9", false)) image->setScale9Enabled(true);
        image->setCapInsets(f.rect("capInsets", Rect::ZERO));
    } else if (auto* text = dynamic_cast<Text*>(node)) {
        using H = TextHAlignment;
        using V = TextVAlignment;
        text->setFontName(f.text("fontName", text->getFontName()));
        text->setFontSize(f.number("fontSize", text->getFontSize()));
        text->setTextColor(f.color4("textColor", Color4B::WHITE));
        text->setTextHorizontalAlignment(
            choice<H>(f, "hAlign", {{"left", H::LEFT}, {"center", H::CENTER}, {"right", H::RIGHT}}, H::LEFT, fault));
        text->setTextVerticalAlignment(
            choice<V>(f, "vAlign", {{"top", V::TOP}, {"center", V::CENTER}, {"bottom", V::BOTTOM}}, V::TOP, fault));
        if (f.has("areaSize")) text->setTextAreaSize(f.size("areaSize", Size::ZERO));
        if (const rapidjson::Value* outline = f.object("outline")) {
            JsonFields o(*outline, f.pathOf("outline"), fault);
            text->enableOutline(o.color4("color", Color4B::BLACK), o.integer("size", 1));
        }
        text->setString(f.text("text"));
    } else if (auto* atlas = dynamic_cast<TextAtlas*>(node)) {
        atlas->setProperty(f.text("text"), f.text("charMap"), f.integer("itemWidth", 0), f.integer("itemHeight", 0),
                           f.text("startChar", "0"));
    } else if (auto* bm = dynamic_cast<TextBMFont*>(node)) {
        bm->setFntFile(f.text("font"));
        bm->setString(f.text("text"));
    } else if (auto* rich = dynamic_cast<RichText*>(node)) {
        readRichElements(rich, f, fault);
    } else if (auto* bar = dynamic_cast<LoadingBar*>(node)) {
        using D = LoadingBar::Direction;
        bar->loadTexture(f.text("image"), res);
        bar->setDirection(choice<D>(f, "direction", {{"left", D::LEFT}, {"right", D::RIGHT}}, D::LEFT, fault));
        if (f.boolean("scale9", false)) bar->setScale9Enabled(true);
        bar->setPercent(f.number("percent", 100));
    } else if (auto* box = dynamic_cast<CheckBox*>(node)) {
        box->loadTextures(f.text("background"), f.text("backgroundSelected"), f.text("cross"),
                          f.text("backgroundDisabled"), f.text("crossDisabled"), res);
        box->setSelected(f.boolean("selected", false));
    } else if (auto* slider = dynamic_cast<Slider*>(node)) {
        slider->loadBarTexture(f.text("bar"), res);
        slider->loadProgressBarTexture(f.text("progressBar"), res);
        slider->loadSlidBallTextures(f.text("ball"), f.text("ballPressed"), f.text("ballDisabled"), res);
        slider->setMaxPercent(f.integer("maxPercent", 100));
        slider->setPercent(f.integer("percent", 0));
    } else if (auto* field = dynamic_cast<TextField*>(node)) {
        field->setFontName(f.text("fontName", field->getFontName()));
        field->setFontSize(f.number("fontSize", field->getFontSize()));
        field->setPlaceHolder(f.text("placeholder"));
        if (f.has("maxLength")) {
            field->setMaxLengthEnabled(true);
            field->setMaxLength(f.integer("maxLength", 10));
        }
        field->setPasswordEnabled(f.boolean("password", false));
        field->setPasswordStyleText(f.text("passwordChar", "*"));
        if (f.has("areaSize")) field->setTextAreaSize(f.size("areaSize", Size::ZERO));
        field->setString(f.text("text"));
    }
}

void readCommon(Node* node, const JsonFields& f, JsonFault& fault) {
    node->setName(f.text("name"));
    node->setTag(f.integer("tag", Node::INVALID_TAG));
    auto* widget = dynamic_cast<Widget*>(node);
    if (f.has("anchor")) node->setAnchorPoint(f.vec2("anchor", Vec2::ZERO));
    if (f.has("size")) {
        Size size = f.size("size", Size::ZERO);
        if (widget) {
            if (!measuresItself(node) || f.boolean("customSize", false)) {
                widget->ignoreContentAdaptWithSize(false);
                widget->setContentSize(size);
            }
        } else if (!dynamic_cast<Sprite*>(node)) {
            node->setContentSize(size);
        }
    }
    node->setPosition(f.vec2("position", Vec2::ZERO));
    if (f.has("scale")) {
        Vec2 s = f.vec2("scale", Vec2(1, 1));
        node->setScale(s.x, s.y);
    }
    node->setRotation(f.number("rotation", 0));
    if (f.has("skew")) {
        Vec2 k = f.vec2("skew", Vec2::ZERO);
        node->setSkewX(k.x);
        node->setSkewY(k.y);
    }
    node->setVisible(f.boolean("visible", true));
    node->setOpacity(static_cast<uint8_t>(clampf(f.number("opacity", 255), 0, 255)));
    if (f.has("color")) node->setColor(f.color("color", Color3B::WHITE));
    node->setLocalZOrder(f.integer("z", 0));
    if (f.has("actionTag") || f.has("customProperty")) {
        auto* data = cocostudio::ComExtensionData::getOrAdd(node);
        data->setActionTag(f.integer("actionTag", 0));
        data->setCustomProperty(f.text("customProperty"));
    }
    if (widget) {
        if (f.has("touchEnabled")) widget->setTouchEnabled(f.boolean("touchEnabled", false));
        if (f.has("swallowTouches")) widget->setSwallowTouches(f.boolean("swallowTouches", true));
        if (f.has("enabled")) widget->setEnabled(f.boolean("enabled", true));
        if (f.has("bright")) widget->setBright(f.boolean("bright", true));
        widget->setCallbackName(f.text("callbackName"));
        widget->setCallbackType(f.text("callbackType"));
    }
    (void)fault;
}

// Children of containers with items go where the container keeps them.
void attachChild(Node* parent, Node* child) {
    auto* widget = dynamic_cast<Widget*>(child);
    if (auto* list = dynamic_cast<ListView*>(parent); list && widget) {
        list->pushBackCustomItem(widget);
    } else if (auto* pages = dynamic_cast<PageView*>(parent); pages && widget) {
        pages->addPage(widget);
    } else {
        parent->addChild(child, child->getLocalZOrder(), child->getTag());
    }
}

} // namespace

Node* LayoutReader::readNode(const rapidjson::Value& element, const std::string& path, JsonFault& fault) {
    if (!element.IsObject()) {
        fault.set(path + ": expected an object");
        return nullptr;
    }
    JsonFields f(element, path, fault);
    std::string kind = f.text("kind");
    if (kind.empty()) {
        if (!fault.failed()) fault.set(path + ".kind: missing");
        return nullptr;
    }
    Node* node = makeNode(kind);
    if (!node) {
        fault.set(path + ".kind: unknown kind \"" + kind + "\"");
        return nullptr;
    }
    node->retain(); // held while building: children's callbacks cannot free it
    readKind(node, f, fault);
    readCommon(node, f, fault);
    if (auto* scroll = dynamic_cast<ScrollView*>(node); scroll && f.has("innerSize"))
        scroll->setInnerContainerSize(f.size("innerSize", Size::ZERO));
    if (const rapidjson::Value* children = f.array("children")) {
        for (rapidjson::SizeType i = 0; i < children->Size() && !fault.failed(); ++i) {
            Node* child = readNode((*children)[i], path + ".children[" + std::to_string(i) + "]", fault);
            if (child) attachChild(node, child);
        }
    }
    if (auto* pages = dynamic_cast<PageView*>(node)) pages->setCurrentPageIndex(f.integer("page", 0));
    node->release(); // the pool still holds the reference `create` gave it
    return fault.failed() ? nullptr : node;
}

Node* LayoutReader::readDocument(const rapidjson::Document& document, JsonFault& fault) {
    if (!document.IsObject()) {
        fault.set("the top is not an object");
        return nullptr;
    }
    JsonFields top(document, "", fault);
    std::string type = top.text("type");
    if (type != "layout") {
        if (!fault.failed()) fault.set("\"type\" is \"" + type + "\", not \"layout\"");
        return nullptr;
    }
    auto root = document.FindMember("root");
    if (root == document.MemberEnd()) {
        fault.set("no \"root\"");
        return nullptr;
    }
    return readNode(root->value, "root", fault);
}

bool LayoutReader::parseFile(const std::string& file, rapidjson::Document& document, JsonFault& fault) {
    std::string bytes;
    FileUtils::Status status = FileUtils::getInstance()->getContents(file, bytes);
    if (status == FileUtils::Status::NotExists) {
        fault.set("missing file");
        return false;
    }
    if (status != FileUtils::Status::OK) {
        fault.set("cannot read the file");
        return false;
    }
    document.Parse(bytes.data(), bytes.size());
    if (document.HasParseError()) {
        fault.set(describeParseError(document));
        return false;
    }
    return true;
}

} // namespace ui
} // namespace engine
