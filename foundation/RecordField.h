// RECORD_FIELD: one field of a plain table record with its get and set pair.
//
//   class T_HELP_DATA {
//       RECORD_FIELD(std::string, Title, _title)   // getTitle(), setTitle(v)
//   };
//
// Each use leaves the class in its public section.
#pragma once

#define RECORD_FIELD(Type, Name, member)                                                                     \
private:                                                                                                     \
    Type member{};                                                                                           \
                                                                                                             \
public:                                                                                                      \
    const Type& get##Name() const {                                                                          \
        return member;                                                                                       \
    }                                                                                                        \
    void set##Name(const Type& v) {                                                                          \
        member = v;                                                                                          \
    }
