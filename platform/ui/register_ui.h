// RegisterUiComponents: makes the UI components known to content files (layouts, scenes) with
// their fields: RectTransform, Canvas, CanvasGroup, RectMask, Image, Text, Button, Toggle,
// ToggleGroup, Slider, ScrollRect, InputField, EventTrigger, GridLayoutGroup,
// HorizontalLayoutGroup, VerticalLayoutGroup. Idempotent; app/ and tests call it once.
#pragma once

void RegisterUiComponents();
