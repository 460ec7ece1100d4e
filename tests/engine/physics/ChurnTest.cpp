// Bodies and colliders come and go at random while they touch, from frame code and from inside contact
// callbacks; nothing may call back into what is gone, and nothing is logged.
#include <fmt/core.h>

#include <vector>

#include "Harness.h"
#include "engine/core/Random.h"

namespace physicstest {
namespace {

/// On contact, sometimes switches the other collider off, destroys its object or turns itself into a trigger.
int gHeard = 0;

// Enters and exits go straight to Meddle, so the world can change under the step while it is still
// delivering contacts. The floor carries one of these too, so it can be switched off, made a
// trigger or destroyed like anything else.
class Meddler : public Component {
public:
    void Meddle(Collider& other) {
        ++gHeard;
        // A callback reaching an object already marked destroyed fails here.
        EXPECT_FALSE(gameObject().IsDestroyed());
        switch (Random::Range(0, 12)) {
            case 0:
                other.SetEnabled(false);
                break;
            case 1:
                GameObject::Destroy(other.gameObject());
                break;
            case 2:
                if (auto* c = GetComponent<Collider>()) c->SetTrigger(!c->IsTrigger());
                break;
            case 3:
                gameObject().SetActive(false);
                break;
            default:
                break;
        }
    }
    void OnTriggerEnter(Collider& o) override { Meddle(o); }
    void OnTriggerExit(Collider& o) override { Meddle(o); }
    void OnCollisionEnter(const Collision& c) override { Meddle(*c.collider); }
    void OnCollisionStay(const Collision& c) override {
        // A resting pair is heard step after step, so only a fraction of stays meddle; otherwise
        // resting contacts would soon be wiped out.
        if (Random::Range(0, 20) == 0) Meddle(*c.collider);
    }
    void OnCollisionExit(const Collision& c) override { Meddle(*c.collider); }
};

TEST_F(PhysicsTest, ChurnNeverCallsBackIntoWhatIsGone) {
    // The fixed seed gives each run the same starting state for its draws, so a failure can be
    // repeated.
    Random::Seed(7);
    Floor().Add<Meddler>();
    // These are Refs because a Meddler can destroy any of the objects during Step, and a raw
    // pointer would then dangle.
    std::vector<Ref<GameObject>> live;
    int made = 0;
    for (int frame = 0; frame < 400; ++frame) {
        // Make a few: balls, boxes on bodies with a child part, static triggers.
        for (int k = Random::Range(0, 3); k > 0; --k) {
            Vec3 at{Random::Range(-3.f, 3.f), Random::Range(0.3f, 4.f), Random::Range(-3.f, 3.f)};
            GameObject& o = GameObject::Create(fmt::format("o{}", made++));
            o.transform().SetPosition(at);
            switch (Random::Range(0, 3)) {
                case 0:
                    o.Add<Rigidbody>(RigidbodySettings{.isKinematic = Random::Range(0, 4) == 0});
                    o.Add<SphereCollider>(SphereShape{.radius = 0.3f});
                    break;
                case 1: {
                    o.Add<Rigidbody>();
                    o.Add<BoxCollider>(BoxShape{.size = Vec3(0.5f)});
                    // The part has its own collider and Meddler but is not added to live, so the
                    // changes made between steps reach it only through its parent.
                    GameObject& part = GameObject::Create("part", &o.transform());
                    part.transform().SetLocalPosition({0, 0.4f, 0});
                    part.Add<SphereCollider>(SphereShape{.radius = 0.2f, .isTrigger = Random::Range(0, 2) == 0});
                    part.Add<Meddler>();
                    break;
                }
                default:
                    o.Add<BoxCollider>(BoxShape{.size = Vec3(1), .isTrigger = true});
                    break;
            }
            o.Add<Meddler>();
            live.push_back(o);
        }
        // Change some from outside the step.
        for (Ref<GameObject>& r : live) {
            GameObject* o = r.Get();
            // A null pointer means the object is gone; IsDestroyed catches one that is marked but
            // has not gone yet.
            if (!o || o->IsDestroyed()) continue;
            // Most draws fall to the default, so any one object changes rarely and the crowd can
            // grow despite the losses.
            switch (Random::Range(0, 60)) {
                case 0:
                    GameObject::Destroy(*o);
                    break;
                case 1:
                    o->SetActive(!o->ActiveSelf());
                    break;
                case 2:
                    if (auto* rb = o->GetComponent<Rigidbody>()) rb->SetKinematic(!rb->IsKinematic());
                    break;
                case 3:
                    if (auto* rb = o->GetComponent<Rigidbody>()) rb->SetEnabled(!rb->Enabled());
                    break;
                case 4:
                    o->transform().SetLocalScale(Vec3(Random::Range(0.5f, 1.5f)));
                    break;
                case 5:
                    o->SetLayer(Random::Range(0, 3));
                    break;
                case 6:
                    if (auto* c = o->GetComponent<Collider>()) c->SetEnabled(!c->Enabled());
                    break;
                default:
                    break;
            }
        }
        // The rule arrives mid-run, when objects may already have been moved to layers 1 and 2 and
        // may be touching.
        if (frame == 100) Physics::IgnoreLayerCollision(1, 2);
        Step();
        // Empty Refs go after the step, so the final size check counts only objects that still
        // exist.
        std::erase_if(live, [](const Ref<GameObject>& r) { return !r; });
    }
    // Without these two checks the test would pass even if nothing had ever met.
    EXPECT_GT(gHeard, 300) << "contacts did happen";
    EXPECT_GT(live.size(), 20u);
}

}  // namespace
}  // namespace physicstest
