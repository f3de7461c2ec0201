#pragma once
namespace orlo {
class PlantedDialog;
}
