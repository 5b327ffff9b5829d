#pragma once
// Pointer event interfaces. A component implements the ones it wants; the EventSystem sends
// each event to every component on the first object, from the hit object upwards, that
// implements it.
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};       ///< screen pixels, origin lower-left, y up
    Vec2 pressPosition{0, 0};
    Vec2 delta{0, 0};          ///< movement since the last event of this pointer
    bool dragging = false;
    bool eligibleForClick = false;
    // Both are set for each event and cleared after it: valid during the call only.
    GameObject* pointerPress = nullptr;  ///< the object that took the press
    GameObject* pointerEnter = nullptr;  ///< the object under the pointer at this event (hit object)
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
struct IInitializePotentialDragHandler { virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };

}  // namespace engine
