// kelvo::push::PushManagerImplAndroid: the push calls as static methods of the Java class
// "com/libPH/PHManagetNative": the badge number, tags (a java.util.HashMap in which each tag
// is key and value), the tag reset and the alias. init looks them up once; until then, or
// when one is missing, a call sends nothing. The class's native nativeSetCustomerAction
// (defined beside this class) hands a custom action to the instance.
#pragma once

#include "services/push/PushManagerImpl.h"

namespace kelvo {
namespace push {

class PushManagerImplAndroid : public PushManagerImpl {
public:
    void init() override;
    void setDisplayNotificationNumber(int number) override;
    void addTag(std::set<std::string> tags) override;
    void removeTag(std::set<std::string> tags) override;
    void resetTag() override;
    void addAlias(std::string alias, int type) override;
    using PushManagerImpl::dealWithCustomAction;
};

} // namespace push
} // namespace kelvo
