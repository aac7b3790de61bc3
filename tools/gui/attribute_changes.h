// How a change of the current attributes reaches the fields: applied at once
// to whatever the active tool has in hand (the input data tool's current
// field, the select field tool's selection), with one undo snapshot of kind 5
// per change, or to the template of the field about to be typed. Works on
// CurrentAttrs(), Editing() and the open form; draws on EditWindows()'s
// view. User-interface thread only.
#pragma once

#include <cstdint>

#include "tools/character_format.h"

namespace tessaly {

// What the active tool has in hand for an attribute change.
enum class AttributeTarget { Nothing, CurrentField, Selection };
AttributeTarget TargetInHand();
// How many fields the select field tool has selected.
int SelectedFieldCount();

// "Apply kind k": to the selection (select field tool, at least one field
// selected) or to the current field (input data tool); otherwise nothing
// (the current attributes alone changed). False when nothing was in hand.
bool ApplyAttribute(AttributeKind kind);

// The toolbox's form: as ApplyAttribute, and with the input data tool and
// no current field the member(s) of `kind` go into the template too, so the
// next typed field has them.
void ApplyAttributeOrTemplate(AttributeKind kind);

// Reduce and Enlarge with the input data tool and no current field: the
// template takes `height`, and the insertion bar (when there is one) keeps
// its bottom and takes the height.
void FitTemplateToHeight(int16_t height);

// The next attribute change takes no snapshot of its own: it belongs to the
// one just made (a face change that also changed the size is one undo step).
void GroupNextChange();

// Whether a grouped change is pending (tests, and the reset).
bool GroupedChangePending();
void ResetAttributeChanges();

}  // namespace tessaly
