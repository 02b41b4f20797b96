/*
 * Checks the registry that makes components from a class id or a ProgID. A registration ties both
 * names to a factory; CreateComponent finds the factory, asks it for a new object and hands that
 * over as the interface the caller's pointer names, or gives an error code and a null pointer. The
 * registry is shared by the whole process, so a test either holds a CComponentRegistration, which
 * undoes itself at the end of its scope, or unregisters by hand before it ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ComponentRegistry.h"

namespace {

const char* const kRegistryClassId = "{86FB0F25-B0EA-441D-B2F1-D18326867541}";
const char* const kRegistryOtherId = "{DC363EF4-6BC5-44E6-9B41-E558BA2286BF}";

class IGreeter : public IComponent {
public:
    virtual CString Greet() = 0;
};

// Greeter does not implement this interface, so asking for it shows what a wrong interface gives.
class IUnasked : public IComponent {};

// Counts its instances, so that a test sees a new one per creation.
class Greeter : public IGreeter {
public:
    explicit Greeter(const char* word) : m_word(word) { ++made; }
    CString Greet() override { return m_word; }
    static inline int made = 0;

private:
    CString m_word;
};

ComponentFactory GreeterFactory(const char* word) {
    // The lambda keeps the pointer, not the text, so the word must live as long as the
    // registration; the tests pass literals.
    return [word] { return std::make_unique<Greeter>(word); };
}

TEST(ComponentRegistry, ClassIdsInTheBracesForm) {
    EXPECT_TRUE(IsComponentClassId(kRegistryClassId));
    EXPECT_TRUE(IsComponentClassId("{86fb0f25-b0ea-441d-b2f1-d18326867541}"));
    EXPECT_FALSE(IsComponentClassId("86FB0F25-B0EA-441D-B2F1-D18326867541"));
    // Same length and characters as a valid id, but the first hyphen stands one place late.
    EXPECT_FALSE(IsComponentClassId("{86FB0F25B-0EA-441D-B2F1-D18326867541}"));
    EXPECT_FALSE(IsComponentClassId("{86FB0F25-B0EA-441D-B2F1-D1832686754G}"));
    EXPECT_FALSE(IsComponentClassId("Samtrak.Kopplingstabell"));
    EXPECT_FALSE(RegisterComponent("Samtrak.Kopplingstabell", "", GreeterFactory("hej")));
}

TEST(ComponentRegistry, ANewInstanceByClassIdOrProgIdInAnyCase) {
    const CComponentRegistration registration(kRegistryClassId, "Prov.Halsning", GreeterFactory("hej"));
    // The count is shared by the tests of the process, so it starts again here; the three
    // creations below then give exactly 3.
    Greeter::made = 0;
    std::unique_ptr<IGreeter> first;
    std::unique_ptr<IGreeter> second;
    ASSERT_EQ(CreateComponent(kRegistryClassId, first), S_OK);
    ASSERT_EQ(CreateComponent("{86fb0f25-b0ea-441d-b2f1-d18326867541}", second), S_OK);
    EXPECT_NE(first.get(), second.get());
    std::unique_ptr<IGreeter> third;
    ASSERT_EQ(CreateComponent("prov.HALSNING", third), S_OK);
    EXPECT_EQ(third->Greet(), "hej");
    EXPECT_EQ(Greeter::made, 3);
}

TEST(ComponentRegistry, FailuresGiveTheirCodesAndNoPointer) {
    // The pointer starts out holding an object, so that the null below shows the failed call
    // cleared it.
    std::unique_ptr<IGreeter> greeter = std::make_unique<Greeter>("kvar");
    EXPECT_EQ(CreateComponent(kRegistryOtherId, greeter), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(greeter, nullptr);
    EXPECT_TRUE(FAILED(REGDB_E_CLASSNOTREG));

    const CComponentRegistration registration(kRegistryClassId, "", GreeterFactory("hej"));
    std::unique_ptr<IUnasked> unasked;
    EXPECT_EQ(CreateComponent(kRegistryClassId, unasked), E_NOINTERFACE);
    EXPECT_EQ(unasked, nullptr);

    // The class is registered, but its factory comes back with nothing: that is E_FAIL, not a
    // class that is missing.
    const CComponentRegistration none(kRegistryOtherId, "", [] { return std::unique_ptr<IComponent>(); });
    EXPECT_EQ(CreateComponent(kRegistryOtherId, greeter), E_FAIL);
}

// A component outside the program that cannot be had now counts as not
// registered; the factory is not asked.
TEST(ComponentRegistry, AbsentComponentsAreNotRegisteredForTheCreation) {
    bool present = false;
    const int madeBefore = Greeter::made;
    // The check holds a reference to the local variable and is asked again at each creation, so
    // changing the variable is enough below. The registration must be gone before the variable is,
    // which the last line sees to.
    ASSERT_TRUE(RegisterComponent(kRegistryOtherId, "Prov.Utanfor", GreeterFactory("laddad"), [&] { return present; }));
    std::unique_ptr<IGreeter> greeter;
    EXPECT_EQ(CreateComponent("Prov.Utanfor", greeter), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(greeter, nullptr);
    EXPECT_EQ(Greeter::made, madeBefore);
    present = true;
    ASSERT_EQ(CreateComponent(kRegistryOtherId, greeter), S_OK);
    EXPECT_EQ(greeter->Greet(), "laddad");
    EXPECT_TRUE(UnregisterComponent(kRegistryOtherId));
}

TEST(ComponentRegistry, ARegistrationForATestPutsBackWhatItReplaced) {
    ASSERT_TRUE(RegisterComponent(kRegistryClassId, "Prov.Halsning", GreeterFactory("riktig")));
    {
        const CComponentRegistration fake(kRegistryClassId, "Prov.Halsning", GreeterFactory("falsk"));
        std::unique_ptr<IGreeter> greeter;
        ASSERT_EQ(CreateComponent("Prov.Halsning", greeter), S_OK);
        EXPECT_EQ(greeter->Greet(), "falsk");
    }
    std::unique_ptr<IGreeter> greeter;
    ASSERT_EQ(CreateComponent("Prov.Halsning", greeter), S_OK);
    EXPECT_EQ(greeter->Greet(), "riktig");

    // A ProgID registered again under another class id moves to it.
    ASSERT_TRUE(RegisterComponent(kRegistryOtherId, "Prov.Halsning", GreeterFactory("flyttad")));
    // One ProgID leads to one class, so the move took the old class id's registration away
    // altogether.
    EXPECT_FALSE(IsComponentRegistered(kRegistryClassId));
    ASSERT_EQ(CreateComponent("Prov.Halsning", greeter), S_OK);
    EXPECT_EQ(greeter->Greet(), "flyttad");

    EXPECT_TRUE(UnregisterComponent("prov.halsning"));
    EXPECT_FALSE(IsComponentRegistered(kRegistryOtherId));
    EXPECT_FALSE(UnregisterComponent("Prov.Halsning"));
}

}  // namespace
