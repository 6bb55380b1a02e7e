/*
 * Gives the answer structs of ServerMgr a compile-time field table by specialising
 * Platform::RecordFields, one specialisation per struct. A table is a constexpr tuple whose
 * entries pair a JSON key with a pointer to the member it belongs to. Structs nest, so a login
 * answer spans several tables: FormLoginSuccess leads through data, user and avatar down to
 * FormSizeImage and FormUrlImage. FormDataMaintain has no table here; ServerMgr declares
 * ParseMaintain for it.
 */
#pragma once
// How the answer records of ServerMgr are read: their fields in answer order.
#include "online/ServerMgr.h"
#include "platform/assets/Record.h"

// Must be used at global scope, because it names Platform::RecordFields with its namespace. R
// stands for the struct being described, which keeps the member pointers short. A specialisation
// has to be declared before anything instantiates RecordFields for that type, so code that reads
// these records needs this header first. A member added to a struct stays out of its table until a
// Field is added here.
#define VF_RECORD(Type, ...)                                        \
    template <>                                                     \
    struct Platform::RecordFields<VexaFramework::ServerMgr::Type> { \
        using R = VexaFramework::ServerMgr::Type;                   \
        static constexpr auto fields = std::tuple{__VA_ARGS__};     \
    };

// The key is a separate string, so renaming a member means changing only its pointer, while the
// key must keep the service's spelling. Equal keys can differ in type between structs: "id" is an
// int in FormUserData but text in FormUserCoin, and "coin" is the reverse.
VF_RECORD(FormSizeImage, Field("width", &R::width), Field("height", &R::height))
VF_RECORD(FormUrlImage, Field("full", &R::full), Field("small", &R::small), Field("extra_small", &R::extra_small))
VF_RECORD(FormAvatar, Field("size", &R::size), Field("path", &R::path), Field("url", &R::url))
VF_RECORD(FormUserData, Field("id", &R::id), Field("name", &R::name), Field("email", &R::email),
          Field("login_name", &R::login_name), Field("coin", &R::coin), Field("avatar", &R::avatar))
VF_RECORD(FormRegisterSuccessData, Field("user", &R::user), Field("access_token", &R::access_token),
          Field("refresh_token", &R::refresh_token), Field("message", &R::message))
VF_RECORD(FormRegisterSuccess, Field("data", &R::data), Field("status", &R::status))
VF_RECORD(FormErrorMessageRegister, Field("email", &R::email), Field("password", &R::password))
VF_RECORD(FormRegisterError, Field("message", &R::message), Field("errors", &R::errors))
VF_RECORD(FormDataRefreshSuccess, Field("access_token", &R::access_token), Field("refresh_token", &R::refresh_token),
          Field("user", &R::user))
VF_RECORD(FormRefreshTokenSuccess, Field("data", &R::data), Field("status", &R::status))
VF_RECORD(FormLoginSuccess, Field("data", &R::data), Field("status", &R::status))
VF_RECORD(FormUpdateSuccess, Field("data", &R::data), Field("status", &R::status))
VF_RECORD(FormGetInfoUserData, Field("data", &R::data), Field("access_token", &R::access_token),
          Field("refresh_token", &R::refresh_token), Field("status", &R::status))
VF_RECORD(FormUserCoin, Field("id", &R::id), Field("coin", &R::coin))
VF_RECORD(FormDataCoin, Field("message", &R::message), Field("user", &R::user))
VF_RECORD(FormAddCoinResult, Field("data", &R::data), Field("status", &R::status))
VF_RECORD(FormDataAuthor, Field("id", &R::id), Field("name", &R::name))
VF_RECORD(DataItemRecieve, Field("id", &R::id), Field("thumbnail", &R::thumbnail), Field("name", &R::name),
          Field("user_id", &R::user_id), Field("price", &R::price), Field("download", &R::download),
          Field("like", &R::like), Field("is_mod_file", &R::is_mod_file), Field("created_at", &R::created_at),
          Field("description", &R::description), Field("user", &R::user))
VF_RECORD(DataListItem, Field("current_page", &R::current_page), Field("data", &R::data))
VF_RECORD(DataGetItems, Field("data", &R::data))
VF_RECORD(DataBuySuccess, Field("message", &R::message), Field("coin", &R::coin), Field("url", &R::url))
VF_RECORD(FormBuyCoinSuccess, Field("data", &R::data))
VF_RECORD(FormDataUrl, Field("url", &R::url))
VF_RECORD(FormGetLinkDownload, Field("status", &R::status), Field("data", &R::data))
VF_RECORD(FormStatus, Field("status", &R::status))
VF_RECORD(FormDataBuyCheck, Field("data", &R::data))

#undef VF_RECORD
