// Every action kind of the engine, for code that uses many of them.
#pragma once

#include "platform/engine/Action.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionsAppearance.h"
#include "platform/engine/ActionsComposite.h"
#include "platform/engine/ActionsInstant.h"
#include "platform/engine/ActionsInterval.h"
#include "platform/engine/ActionsProgress.h"
#include "platform/engine/ActionsSpline.h"
#include "platform/engine/ProgressTimer.h"
