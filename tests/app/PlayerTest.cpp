#include "AppTestSupport.h"
class PlayerTest : public QObject { Q_OBJECT };
VELTRANO_APP_TEST_MAIN(PlayerTest)
#include "PlayerTest.moc"
