// Every action kind of the engine, for code that uses many of them.
#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/actions/ActionEase.h"
#include "platform/engine/actions/ActionsAppearance.h"
#include "platform/engine/actions/ActionsComposite.h"
#include "platform/engine/actions/ActionsInstant.h"
#include "platform/engine/actions/ActionsInterval.h"
#include "platform/engine/actions/ActionsProgress.h"
#include "platform/engine/actions/ActionsSpline.h"
#include "platform/engine/scene/ProgressTimer.h"
