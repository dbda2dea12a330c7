// RegisterUiComponents: the content names of the UI components, fields and enum values.
#include "platform/ui/register_ui.h"

#include "platform/content/component_registry.h"
#include "platform/ui/box_layout_group.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/ui_image.h"

namespace {
// Binds the names used in content to the UI component classes and their members.
// RegisterUiComponents gets a builder for each component from the registry, then chains Field
// calls, which take a member pointer, and Property calls, which take a getter and a setter. The
// function templates add the members of a shared base class to a derived widget's builder, so
// related widgets answer to the same names. The strings are the contract with content: changing
// one cuts off templates that still use the old name.
template <class T>
void GraphicFields(ComponentTypeBuilder<T>& b) {
    b.template Field<Color>("color", &Graphic::color).template Field<bool>("raycastTarget", &Graphic::raycastTarget);
}

template <class T>
void SelectableFields(ComponentTypeBuilder<T>& b) {
    // The template keyword is required because the type of b depends on T; without it the "<"
    // would be parsed as less-than. The member pointers belong to Selectable, and giving the field
    // type outright leaves them free to convert to pointers to members of the derived T.
    b.template Field<bool>("interactable", &Selectable::interactable)
        .template Field<SelectableTransition>("transition", &Selectable::transition)
        .template Field<ColorBlock>("colors", &Selectable::colors)
        .template Field<Handle<Graphic>>("targetGraphic", &Selectable::targetGraphic);
}

template <class T>
void LayoutFields(ComponentTypeBuilder<T>& b) {
    b.template Field<RectPadding>("padding", &LayoutGroup::padding)
        .template Field<TextAnchor>("childAlignment", &LayoutGroup::childAlignment);
}
template <class T>
void BoxFields(ComponentTypeBuilder<T>& b) {
    // Brings in padding and childAlignment first, so a component that calls BoxFields must not
    // call LayoutFields as well.
    LayoutFields(b);
    b.template Field<float>("spacing", &BoxLayoutGroup::spacing)
        .template Field<bool>("childControlWidth", &BoxLayoutGroup::childControlWidth)
        .template Field<bool>("childControlHeight", &BoxLayoutGroup::childControlHeight)
        .template Field<bool>("childForceExpandWidth", &BoxLayoutGroup::childForceExpandWidth)
        .template Field<bool>("childForceExpandHeight", &BoxLayoutGroup::childForceExpandHeight);
}
}  // namespace

// Names can be resolved only once they are registered, so this has to run before a layout that
// uses them is instantiated, for example by PanelManager.
void RegisterUiComponents() {
    // These are properties because the setters recompute the rectangle and pass the change to
    // child rectangles; a raw write would leave both stale. Each setter stores one value and
    // recalculates from all of them, so the order in which content sets them does not change the
    // final rectangle.
    ComponentRegistry::Register<RectTransform>("RectTransform")
        .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
    // The canvases made by PanelManager take their sorting orders, 100 and 200, in code. A canvas
    // from content shares that number range, so 150 would fall between the two layers.
    ComponentRegistry::Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceWidth", &Canvas::referenceWidth)
        .Field("referenceHeight", &Canvas::referenceHeight);
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // The flag defaults to false, so a mask in content that does not mention it clips to the plain
    // rectangle.
    ComponentRegistry::Register<RectMask>("RectMask").Field("circle", &RectMask::circle);

    // Content says "Image" while the class is UiImage. The builder is kept in a variable because
    // GraphicFields takes it by non-const reference, which cannot bind to a temporary.
    auto image = ComponentRegistry::Register<UiImage>("Image");
    GraphicFields(image);
    // The content name "imageType" is bound to the member called type. The fill amount goes
    // through its setter, unlike the plain fields around it.
    image.Field("sprite", &UiImage::sprite)
        .Field("imageType", &UiImage::type)
        .Field("fillMethod", &UiImage::fillMethod)
        .Field("fillOrigin", &UiImage::fillOrigin)
        .Property("fillAmount", &UiImage::FillAmount, &UiImage::SetFillAmount)
        .Field("fillClockwise", &UiImage::fillClockwise)
        .Field("fillCenter", &UiImage::fillCenter)
        .Field("preserveAspect", &UiImage::preserveAspect);

    auto text = ComponentRegistry::Register<Text>("Text");
    GraphicFields(text);
    // The outline and shadow colours are separate from the "color" that GraphicFields has just
    // added for the text itself.
    text.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("richText", &Text::richText)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset);

    auto button = ComponentRegistry::Register<Button>("Button");
    SelectableFields(button);
    // The content names leave out the Action ending of the members, so a search for the content
    // name alone does not lead to the field.
    button.Field("onClick", &Button::onClickAction)
        .Field("onPress", &Button::onPressAction)
        .Field("onRelease", &Button::onReleaseAction);

    auto toggle = ComponentRegistry::Register<Toggle>("Toggle");
    SelectableFields(toggle);
    // The state is written through the setter that does not notify, so that building a toggle from
    // a template is not reported as a switch by the player.
    toggle.Property("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group);
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

    auto slider = ComponentRegistry::Register<Slider>("Slider");
    SelectableFields(slider);
    // The limits and wholeNumbers are plain fields, while the value uses a getter and the setter
    // without notification, as the toggle does.
    slider.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property("value", &Slider::Value, &Slider::SetValueWithoutNotify);

    // Neither GraphicFields nor SelectableFields is applied here, so names such as "color" or
    // "interactable" are not registered for a ScrollRect.
    ComponentRegistry::Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);

    auto input = ComponentRegistry::Register<InputField>("InputField");
    SelectableFields(input);
    // Here "text" is the entered string, reached through accessors, and "textComponent" is a
    // separate field. The Text component registers a "text" of its own; the two do not clash
    // because names belong to one component type.
    input.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Property("text", &InputField::GetText, &InputField::SetTextWithoutNotify);

    // These names match the members exactly and have no "on" in front: a click is "click" here but
    // "onClick" on a Button.
    ComponentRegistry::Register<EventTrigger>("EventTrigger")
        .Field("pointerDown", &EventTrigger::pointerDown)
        .Field("pointerUp", &EventTrigger::pointerUp)
        .Field("click", &EventTrigger::click)
        .Field("beginDrag", &EventTrigger::beginDrag)
        .Field("drag", &EventTrigger::drag)
        .Field("endDrag", &EventTrigger::endDrag);

    auto grid = ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    // The grid takes just the LayoutGroup fields and binds a spacing member of its own, so changes
    // to BoxFields do not reach it.
    LayoutFields(grid);
    grid.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    // Row and column register the same set through BoxFields and add nothing themselves, so a
    // field added there appears on both.
    auto row = ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    BoxFields(row);
    auto column = ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    BoxFields(column);
}
