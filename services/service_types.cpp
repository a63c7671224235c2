/*
 * Registers the advert, cloud and notification types with the engine; a static flag lets the first
 * call through and turns later ones away, so nothing is added twice.
 */
#include "services/service_types.h"

#include "platform/ads/ad_network.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/reflect.h"
#include "services/ad_manager.h"
#include "services/cloud_notification.h"
#include "services/cloud_remote_config.h"

void RegisterServiceTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::ads::RegisterAdTypes();
  engine::cloud::RegisterCloudTypes();
  RegisterAdManagerType();
  RegisterCloudRemoteConfigType();
  engine::TypeRegistry::Get().Add<CloudNotification>("CloudNotification");
}
