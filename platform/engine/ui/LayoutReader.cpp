/*
 * Builds a scene tree from a parsed JSON layout. readDocument checks the header and hands the root
 * element to a recursive reader, which creates the node for the element's kind, applies the fields
 * of that kind, then the common ones, then reads and attaches the children. One JsonFault is
 * passed through the whole descent: once it is set, no further children are read and each level
 * returns null, so a caller gets a complete tree or nothing. The Kind value chosen for an element
 * decides which class it is cast to, so the kind tests, the factory and the readers must agree.
 */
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

// The kinds of node element; widgets from WIDGET on.
enum class Kind {
    NODE,
    SPRITE,
    WIDGET,
    LAYOUT,
    SCROLL_VIEW,
    LIST_VIEW,
    PAGE_VIEW,
    BUTTON,
    IMAGE_VIEW,
    TEXT,
    TEXT_ATLAS,
    TEXT_BMFONT,
    RICH_TEXT,
    LOADING_BAR,
    CHECK_BOX,
    SLIDER,
    TEXT_FIELD,
    // Must stay last: isWidget takes everything from WIDGET on and leaves out only this value.
    UNKNOWN
};

bool isWidget(Kind k) {
    return k >= Kind::WIDGET && k != Kind::UNKNOWN;
}
// These kinds are cast to Layout in readKind, so a kind may be listed here only if makeNode
// creates a Layout or a class derived from it.
bool isLayout(Kind k) {
    return k == Kind::LAYOUT || k == Kind::SCROLL_VIEW || k == Kind::LIST_VIEW || k == Kind::PAGE_VIEW;
}
// A subset of isLayout: these kinds are cast to ScrollView as well, for the bounce setting and the
// inner size.
bool isScroll(Kind k) {
    return k == Kind::SCROLL_VIEW || k == Kind::LIST_VIEW || k == Kind::PAGE_VIEW;
}
// The kinds that keep their own measured size unless the file says "customSize".
bool measuresItself(Kind k) {
    return k == Kind::TEXT || k == Kind::TEXT_ATLAS || k == Kind::TEXT_BMFONT || k == Kind::TEXT_FIELD ||
           k == Kind::RICH_TEXT;
}

// Names match exactly, case included. "Layout" and "Panel" are two names for the same kind; a name
// outside the table gives UNKNOWN, for which makeNode returns null and readElement reports the
// fault.
Kind kindNamed(const std::string& name) {
    static const std::pair<const char*, Kind> kinds[] = {
        {"Node", Kind::NODE},           {"Sprite", Kind::SPRITE},         {"Widget", Kind::WIDGET},
        {"Layout", Kind::LAYOUT},       {"Panel", Kind::LAYOUT},          {"ScrollView", Kind::SCROLL_VIEW},
        {"ListView", Kind::LIST_VIEW},  {"PageView", Kind::PAGE_VIEW},    {"Button", Kind::BUTTON},
        {"ImageView", Kind::IMAGE_VIEW}, {"Text", Kind::TEXT},            {"TextAtlas", Kind::TEXT_ATLAS},
        {"TextBMFont", Kind::TEXT_BMFONT}, {"RichText", Kind::RICH_TEXT}, {"LoadingBar", Kind::LOADING_BAR},
        {"CheckBox", Kind::CHECK_BOX},  {"Slider", Kind::SLIDER},         {"TextField", Kind::TEXT_FIELD},
    };
    for (const auto& k : kinds)
        if (name == k.first) return k.second;
    return Kind::UNKNOWN;
}

// Maps a text field to an enum value. An absent field gives the fallback silently, while a value
// outside the options also sets a fault, so a misspelled word fails the file instead of passing as
// the default.
template <typename Enum>
Enum choice(const JsonFields& f, const char* name, std::initializer_list<std::pair<const char*, Enum>> options,
            Enum fallback, JsonFault& fault) {
    if (!f.has(name)) return fallback;
    std::string value = f.text(name);
    std::string expected;
    for (const auto& o : options) {
        if (value == o.first) return o.second;
        // Builds the list for the error message as the options are tried: with "left" and "right"
        // it ends as "left|right".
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

// The one place where a kind becomes a class. The static_casts in readKind, readCommon and
// attachChild rely on this pairing without checking it, so a new kind needs its case here and the
// matching cast there. The switch has no default, which lets a compiler warn about a kind left
// out.
Node* makeNode(Kind kind) {
    switch (kind) {
    case Kind::NODE: return Node::create();
    case Kind::SPRITE: return Sprite::create();
    case Kind::WIDGET: return Widget::create();
    case Kind::LAYOUT: return Layout::create();
    case Kind::SCROLL_VIEW: return ScrollView::create();
    case Kind::LIST_VIEW: return ListView::create();
    case Kind::PAGE_VIEW: return PageView::create();
    case Kind::BUTTON: return Button::create();
    case Kind::IMAGE_VIEW: return ImageView::create();
    case Kind::TEXT: return Text::create();
    case Kind::TEXT_ATLAS: return TextAtlas::create();
    case Kind::TEXT_BMFONT: return TextBMFont::create();
    case Kind::RICH_TEXT: return RichText::create();
    case Kind::LOADING_BAR: return LoadingBar::create();
    case Kind::CHECK_BOX: return CheckBox::create();
    case Kind::SLIDER: return Slider::create();
    case Kind::TEXT_FIELD: return TextField::create();
    case Kind::UNKNOWN: break;
    }
    return nullptr;
}

// Appends the elements in file order. An absent list leaves the rich text empty.
void readRichElements(RichText* rich, const JsonFields& f, JsonFault& fault) {
    const rapidjson::Value* elements = f.array("elements");
    if (!elements) return;
    for (rapidjson::SizeType i = 0; i < elements->Size(); ++i) {
        // The index goes into the path, so a fault in the third element is reported under
        // "elements[2]".
        JsonFields e((*elements)[i], f.pathOf("elements") + "[" + std::to_string(i) + "]", fault);
        int tag = e.integer("tag", 0);
        Color3B color = e.color("color", Color3B::WHITE);
        // Clamped before the cast, because converting a float outside the byte range is undefined:
        // 300 becomes 255 and -5 becomes 0.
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
void readKind(Node* node, Kind kind, const JsonFields& f, JsonFault& fault) {
    // Read for every kind, even those without pictures, so a bad "resType" fails the file wherever
    // it stands. One value serves all the pictures of an element.
    const TextureResType res = resTypeOf(f, fault);
    if (kind == Kind::SPRITE) {
        auto* sprite = static_cast<Sprite*>(node);
        std::string image = f.text("image");
        if (!image.empty()) {
            // A leading '#' marks a sprite frame name: "#coin.png" asks for the frame "coin.png",
            // while "coin.png" is loaded as a texture. An empty name leaves the sprite without a
            // picture.
            if (image[0] == '#')
                sprite->setSpriteFrame(image.substr(1));
            else
                sprite->setTexture(image);
        }
        return;
    }
    // A plain node has no fields of its own.
    if (!isWidget(kind)) return;
    if (kind == Kind::LIST_VIEW) {
        auto* listView = static_cast<ListView*>(node);
        using G = ListView::Gravity;
        // Lists and scroll views both fall back to vertical. Page views do not read "direction" at
        // all.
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
    } else if (kind == Kind::PAGE_VIEW) {
        static_cast<PageView*>(node)->setCustomScrollThreshold(f.number("scrollThreshold", 0));
    } else if (kind == Kind::SCROLL_VIEW) {
        static_cast<ScrollView*>(node)->setDirection(directionOf(f, ScrollView::Direction::VERTICAL, fault));
    }
    // Written for the three scrolling kinds even when the field is absent, so bouncing is off
    // unless the file asks for it.
    if (isScroll(kind)) static_cast<ScrollView*>(node)->setBounceEnabled(f.boolean("bounce", false));
    // The scrolling kinds come through here too, after their own fields above, and take the same
    // background and clipping fields as a plain layout.
    if (isLayout(kind)) {
        auto* layout = static_cast<Layout*>(node);
        using C = Layout::BackGroundColorType;
        using T = Layout::Type;
        // The default depends on another field: a file that gives only "backgroundColor" gets a
        // solid fill, and one that gives neither gets none. An explicit "colorType" wins over
        // both.
        layout->setBackGroundColorType(
            choice<C>(f, "colorType", {{"none", C::NONE}, {"solid", C::SOLID}, {"gradient", C::GRADIENT}},
                      f.has("backgroundColor") ? C::SOLID : C::NONE, fault));
        layout->setBackGroundColor(f.color("backgroundColor", Color3B::WHITE));
        layout->setBackGroundColorOpacity(static_cast<uint8_t>(clampf(f.number("backgroundOpacity", 255), 0, 255)));
        if (f.has("backgroundImage")) layout->setBackGroundImage(f.text("backgroundImage"), res);
        layout->setBackGroundImageScale9Enabled(f.boolean("scale9", false));
        // Set only when present, so a kind that starts with its own clipping state keeps it.
        if (f.has("clipping")) layout->setClippingEnabled(f.boolean("clipping", false));
        // Only plain layouts read "layoutType"; the scrolling kinds skip it.
        if (kind == Kind::LAYOUT)
            layout->setLayoutType(choice<T>(f, "layoutType",
                                            {{"absolute", T::ABSOLUTE},
                                             {"vertical", T::VERTICAL},
                                             {"horizontal", T::HORIZONTAL},
                                             {"relative", T::RELATIVE}},
                                            T::ABSOLUTE, fault));
        // Layout kinds are finished here, so the switch below needs cases only for the remaining
        // widgets.
        return;
    }
    switch (kind) {
    case Kind::BUTTON: {
        auto* button = static_cast<Button*>(node);
        // One call takes the three state pictures in the order normal, pressed, disabled.
        button->loadTextures(f.text("normal"), f.text("pressed"), f.text("disabled"), res);
        button->setTitleText(f.text("title"));
        button->setTitleFontSize(f.number("titleFontSize", 14));
        button->setTitleFontName(f.text("titleFontName"));
        button->setTitleColor(f.color("titleColor", Color3B::WHITE));
        button->setPressedActionEnabled(f.boolean("pressedAction", false));
        if (f.boolean("scale9", false)) button->setScale9Enabled(true);
        button->setCapInsets(f.rect("capInsets", Rect::ZERO));
        break;
    }
    case Kind::IMAGE_VIEW: {
        auto* image = static_cast<ImageView*>(node);
        // The result is dropped on purpose of flow: a picture that cannot be found sets no fault,
        // and the rest of the layout still loads.
        image->loadTexture(f.text("image"), res);
        // Comes after the load, which has set the size from the picture. Nine-slice then stops the
        // size from following the picture, and a "size" field read later in readCommon can replace
        // it.
        if (f.boolean("scale9", false)) image->setScale9Enabled(true);
        image->setCapInsets(f.rect("capInsets", Rect::ZERO));
        break;
    }
    case Kind::TEXT: {
        auto* text = static_cast<Text*>(node);
        using H = TextHAlignment;
        using V = TextVAlignment;
        // Pairs with endChanges below; a return or break added between the two would leave the
        // pair open.
        text->beginChanges();
        // The widget's current font name and size serve as defaults, so absent fields leave them
        // unchanged.
        text->setFontName(f.text("fontName", text->getFontName()));
        text->setFontSize(f.number("fontSize", text->getFontSize()));
        text->setTextColor(f.color4("textColor", Color4B::WHITE));
        text->setTextHorizontalAlignment(
            choice<H>(f, "hAlign", {{"left", H::LEFT}, {"center", H::CENTER}, {"right", H::RIGHT}}, H::LEFT, fault));
        text->setTextVerticalAlignment(
            choice<V>(f, "vAlign", {{"top", V::TOP}, {"center", V::CENTER}, {"bottom", V::BOTTOM}}, V::TOP, fault));
        if (f.has("areaSize")) text->setTextAreaSize(f.size("areaSize", Size::ZERO));
        // The outline is a nested object, and its presence alone turns the outline on: an empty
        // one gives black at size 1. Its fields get their own path, so faults name the inner
        // field.
        if (const rapidjson::Value* outline = f.object("outline")) {
            JsonFields o(*outline, f.pathOf("outline"), fault);
            text->enableOutline(o.color4("color", Color4B::BLACK), o.integer("size", 1));
        }
        text->setString(f.text("text"));
        text->endChanges();
        break;
    }
    case Kind::TEXT_ATLAS: {
        auto* atlas = static_cast<TextAtlas*>(node);
        // The atlas takes its text, character map, cell size and first character in a single call.
        // Absent cell sizes are passed as 0, and the first character defaults to "0".
        atlas->setProperty(f.text("text"), f.text("charMap"), f.integer("itemWidth", 0), f.integer("itemHeight", 0),
                           f.text("startChar", "0"));
        break;
    }
    case Kind::TEXT_BMFONT: {
        auto* bm = static_cast<TextBMFont*>(node);
        bm->setFntFile(f.text("font"));
        bm->setString(f.text("text"));
        break;
    }
    case Kind::RICH_TEXT: {
        auto* rich = static_cast<RichText*>(node);
        readRichElements(rich, f, fault);
        break;
    }
    case Kind::LOADING_BAR: {
        auto* bar = static_cast<LoadingBar*>(node);
        using D = LoadingBar::Direction;
        bar->loadTexture(f.text("image"), res);
        bar->setDirection(choice<D>(f, "direction", {{"left", D::LEFT}, {"right", D::RIGHT}}, D::LEFT, fault));
        if (f.boolean("scale9", false)) bar->setScale9Enabled(true);
        // A bar without "percent" starts full, unlike a slider, which starts at 0.
        bar->setPercent(f.number("percent", 100));
        break;
    }
    case Kind::CHECK_BOX: {
        auto* box = static_cast<CheckBox*>(node);
        box->loadTextures(f.text("background"), f.text("backgroundSelected"), f.text("cross"),
                          f.text("backgroundDisabled"), f.text("crossDisabled"), res);
        // Restores the state without calling a listener.
        box->setSelected(f.boolean("selected", false));
        break;
    }
    case Kind::SLIDER: {
        auto* slider = static_cast<Slider*>(node);
        slider->loadBarTexture(f.text("bar"), res);
        slider->loadProgressBarTexture(f.text("progressBar"), res);
        slider->loadSlidBallTextures(f.text("ball"), f.text("ballPressed"), f.text("ballDisabled"), res);
        // The maximum goes in first, so a file with "maxPercent" 200 and "percent" 150 sets its
        // position with the larger range already in place.
        slider->setMaxPercent(f.integer("maxPercent", 100));
        slider->setPercent(f.integer("percent", 0));
        break;
    }
    case Kind::TEXT_FIELD: {
        auto* field = static_cast<TextField*>(node);
        field->setFontName(f.text("fontName", field->getFontName()));
        field->setFontSize(f.number("fontSize", field->getFontSize()));
        field->setPlaceHolder(f.text("placeholder"));
        // The presence of the field is what switches the limit on; without it the text field keeps
        // its own setting.
        if (f.has("maxLength")) {
            field->setMaxLengthEnabled(true);
            field->setMaxLength(f.integer("maxLength", 10));
        }
        field->setPasswordEnabled(f.boolean("password", false));
        field->setPasswordStyleText(f.text("passwordChar", "*"));
        if (f.has("areaSize")) field->setTextAreaSize(f.size("areaSize", Size::ZERO));
        // The text goes in last, when the length limit and password mode from the file are already
        // set.
        field->setString(f.text("text"));
        break;
    }
    default:
        break;
    }
}

// Applies the fields that the kinds share. It runs after readKind, so a size or anchor from the
// file has the last word over what loading a picture has set.
void readCommon(Node* node, Kind kind, const JsonFields& f, JsonFault& fault) {
    node->setName(f.text("name"));
    node->setTag(f.integer("tag", Node::INVALID_TAG));
    Widget* widget = isWidget(kind) ? static_cast<Widget*>(node) : nullptr;
    // Guarded because the kinds differ in their own anchor: a Layout, for example, sets zero in
    // init, and an absent field must not overwrite such defaults.
    if (f.has("anchor")) node->setAnchorPoint(f.vec2("anchor", Vec2::ZERO));
    if (f.has("size")) {
        Size size = f.size("size", Size::ZERO);
        if (widget) {
            // A text widget ignores "size" unless "customSize" is true, while a button or image
            // takes it directly. Adaptation is switched off first, so that the widget no longer
            // follows its natural size when the new one is set.
            if (!measuresItself(kind) || f.boolean("customSize", false)) {
                widget->ignoreContentAdaptWithSize(false);
                widget->setContentSize(size);
            }
        } else if (kind != Kind::SPRITE) {
            node->setContentSize(size);
        }
    }
    // Not guarded, so a node without "position" is placed at zero.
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
    // Stored on the node now and read back by attachChild when the node is added to its parent.
    node->setLocalZOrder(f.integer("z", 0));
    // Either field is enough to attach the data; the other then gets 0 or the reader's default
    // text. Nodes with neither field carry no component.
    if (f.has("actionTag") || f.has("customProperty")) {
        auto* data = editor::ComExtensionData::getOrAdd(node);
        data->setActionTag(f.integer("actionTag", 0));
        data->setCustomProperty(f.text("customProperty"));
    }
    if (widget) {
        // The guards in this group keep what the widget's class or readKind has set. The literal
        // defaults do not stand for an absent field here, since the reads happen only when the
        // field exists.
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
void attachChild(Node* parent, Kind parentKind, Node* child, Kind childKind) {
    // Lists and pages accept only widgets as items. A plain node or sprite inside one becomes an
    // ordinary child through the last branch.
    if (parentKind == Kind::LIST_VIEW && isWidget(childKind)) {
        static_cast<ListView*>(parent)->pushBackCustomItem(static_cast<Widget*>(child));
    } else if (parentKind == Kind::PAGE_VIEW && isWidget(childKind)) {
        static_cast<PageView*>(parent)->addPage(static_cast<Widget*>(child));
    } else {
        // Passes on the order and tag that readCommon stored, so adding the child keeps the values
        // from the file.
        parent->addChild(child, child->getLocalZOrder(), child->getTag());
    }
}

} // namespace

namespace {

// Reads one element and, by recursion, everything below it. The parent learns the child's kind
// through kindOut, which is written only once a node has been built; it may be null, as it is for
// the root.
Node* readElement(const rapidjson::Value& element, const JsonPath& path, JsonFault& fault, Kind* kindOut) {
    if (!element.IsObject()) {
        fault.set(path.str() + ": expected an object");
        return nullptr;
    }
    JsonFields f(element, path, fault);
    std::string kindName = f.text("kind");
    if (kindName.empty()) {
        // Text that could not be read may have set a fault already; that more exact message is
        // kept, and "missing" is used only when there is none.
        if (!fault.failed()) fault.set(f.pathOf("kind") + ": missing");
        return nullptr;
    }
    const Kind kind = kindNamed(kindName);
    Node* node = makeNode(kind);
    if (!node) {
        fault.set(f.pathOf("kind") + ": unknown kind \"" + kindName + "\"");
        return nullptr;
    }
    node->retain(); // held while building: children's callbacks cannot free it
    // Kind fields come first, because loading pictures can set a natural size that the common
    // "size" must be able to replace.
    readKind(node, kind, f, fault);
    readCommon(node, kind, f, fault);
    // Set after readCommon has given the view its own size, and before the children go in.
    if (isScroll(kind) && f.has("innerSize"))
        static_cast<ScrollView*>(node)->setInnerContainerSize(f.size("innerSize", Size::ZERO));
    if (const rapidjson::Value* children = f.array("children")) {
        // Path parts are linked by pointers to locals of the calls in progress, which costs no
        // string building per element. They are valid only while those calls run, so a path must
        // not be kept beyond them.
        const JsonPath list{&path, "children", -1};
        // Stops at the first fault, since the tree will be dropped anyway.
        for (rapidjson::SizeType i = 0; i < children->Size() && !fault.failed(); ++i) {
            Kind childKind = Kind::UNKNOWN;
            const JsonPath at{&list, nullptr, static_cast<int>(i)};
            Node* child = readElement((*children)[i], at, fault, &childKind);
            // A null child has already set the fault that ends the loop.
            if (child) attachChild(node, kind, child, childKind);
        }
    }
    // Comes after the children, because the pages must exist before one of them can be made
    // current.
    if (kind == Kind::PAGE_VIEW) static_cast<PageView*>(node)->setCurrentPageIndex(f.integer("page", 0));
    node->release(); // the pool still holds the reference `create` gave it
    if (kindOut) *kindOut = kind;
    // The check covers the whole subtree: a fault in a grandchild makes the child, this node and
    // its ancestors return null in turn. A node dropped this way is left to the pool.
    return fault.failed() ? nullptr : node;
}

} // namespace

// Entry for a single element, without the file header. The given path becomes the start of the
// paths in fault messages; it is referred to, not copied, during the read.
Node* LayoutReader::readNode(const rapidjson::Value& element, const std::string& path, JsonFault& fault) {
    const JsonPath root{nullptr, path.c_str(), -1};
    return readElement(element, root, fault, nullptr);
}

// Checks the shape from the outside in: an object, then "type" equal to "layout", then a "root"
// member. Any other type is refused before nodes are created.
Node* LayoutReader::readDocument(const rapidjson::Document& document, JsonFault& fault) {
    if (!document.IsObject()) {
        fault.set("the top is not an object");
        return nullptr;
    }
    JsonFields top(document, "", fault);
    std::string type = top.text("type");
    if (type != "layout") {
        // A fault from reading the field itself is kept rather than overwritten by this one.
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

// Fills the document and leaves its shape to readDocument: valid JSON with an array at the top
// passes here and is refused there. A missing file and an unreadable one give different messages.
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
    // The length is passed, so the bytes need no terminator. This form of Parse copies strings
    // into the document, which can therefore outlive the local buffer. An empty file is a parse
    // error.
    document.Parse(bytes.data(), bytes.size());
    if (document.HasParseError()) {
        fault.set(describeParseError(document));
        return false;
    }
    return true;
}

} // namespace ui
} // namespace engine
