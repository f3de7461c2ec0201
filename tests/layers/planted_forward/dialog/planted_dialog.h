#pragma once
namespace orlo {
class PlantedDialog : public Base {
};
}
