// The Secret Service through libsecret. This file includes no Qt header
// (glib's headers clash with Qt's keywords) and is compiled alone.
#include <libsecret/secret.h>

#include <string>

#include "links/online/PasswordStore.h"
#include "platform/CodePage.h"

namespace {

// Static because libsecret gets a pointer to it on each call. The null name ends the attribute
// list. With SECRET_SCHEMA_NONE the schema's name takes part in the match, so changing it or the
// attribute's name would leave passwords saved earlier unfound.
const SecretSchema* OnlineSchema() {
    static const SecretSchema schema = {
        "se.xeld.samtrak.OnlineServices",
        SECRET_SCHEMA_NONE,
        {{"email", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// Takes over the error: the message is copied out before the free, and the caller's pointer is
// nulled so it cannot be used again. A null error gives the fallback text, which Store needs when
// the call fails without setting one.
CString TakeError(GError*& error) {
    CString text = error && error->message ? CString(codepage::Utf8ToCp1252(error->message)) : CString("okänt fel");
    if (error) g_error_free(error);
    error = nullptr;
    return text;
}

}  // namespace

namespace secretstore {

bool Store(const CString& user, const CString& password, CString& errorText) {
    GError* error = nullptr;
    const std::string email = codepage::Cp1252ToUtf8(user.view());
    const std::string secret = codepage::Cp1252ToUtf8(password.view());
    const std::string label = "Samtrak, Min sida: " + email;
    // The attributes are name and value pairs closed by the last null; the earlier null is the
    // cancellable. Saving again under the same email replaces the password, while the label is for
    // display and plays no part in finding it.
    const gboolean ok = secret_password_store_sync(OnlineSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                   secret.c_str(), nullptr, &error, "email", email.c_str(), nullptr);
    if (!ok || error) {
        errorText = TakeError(error);
        return false;
    }
    return true;
}

bool Lookup(const CString& user, CString& password, bool& found, CString& errorText) {
    GError* error = nullptr;
    found = false;
    const std::string email = codepage::Cp1252ToUtf8(user.view());
    gchar* secret = secret_password_lookup_sync(OnlineSchema(), nullptr, &error, "email", email.c_str(), nullptr);
    if (error) {
        if (secret) secret_password_free(secret);
        errorText = TakeError(error);
        return false;
    }
    // Null without an error means that nothing is stored: the call still succeeds, found stays
    // false and password keeps its old value.
    if (secret) {
        password = CString(codepage::Utf8ToCp1252(secret));
        secret_password_free(secret);
        found = true;
    }
    return true;
}

bool Remove(const CString& user, CString& errorText) {
    GError* error = nullptr;
    const std::string email = codepage::Cp1252ToUtf8(user.view());
    (void)secret_password_clear_sync(OnlineSchema(), nullptr, &error, "email", email.c_str(), nullptr);
    // The result of the clear call is dropped because it is also false when nothing matched. The
    // error alone decides, so removing an unknown user succeeds.
    if (error) {
        errorText = TakeError(error);
        return false;
    }
    return true;
}

}  // namespace secretstore
